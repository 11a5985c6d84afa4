#pragma once

#include "ui/screen.h"

class QLineEdit;

namespace tavrin::ui {
class PickList;
}

namespace tavrin {

// "非重排任课老师变更" (ki25): the user chooses a teacher of the register and types a new name; "S确定"
// puts it in place of the old one in the register, the plan and both timetables, leaving every lesson in
// its slot. The screen stays open for a further change.
class TeacherReplacementScreen : public ui::Screen {
    Q_OBJECT
  public:
    TeacherReplacementScreen(QWidget* mainWindow, ProgramFolder& folder);

  private:
    void showTeachers();
    void replace();
    void refuse(const QString& text, QWidget* focus);

    ui::PickList* teacherList_;
    QLineEdit* newNameBox_;
};

} // namespace tavrin
