#pragma once

#include "ui/screen.h"

#include <string>
#include <vector>

class QLineEdit;

namespace tavrin {

class Table;

namespace ui {
class PickList;
}

// "教学人员情况录入": the teacher register one teacher at a time, in the order entered. Every change typed
// or chosen goes into pj at once; the course lists offer the names of the course catalogue.
class TeacherRegisterScreen : public ui::Screen {
    Q_OBJECT
  public:
    TeacherRegisterScreen(QWidget* mainWindow, ProgramFolder& folder);

  private:
    void addTeacher();
    void deleteTeacher();
    void goTo(int record);
    void numberTyped(const QString& text);
    void nameTyped(const QString& text);
    void courseChosen(std::size_t list, int item);
    // Every control shows the current record again.
    void refresh();

    Table& teachers_;
    std::vector<std::string> courseNames_;
    int current_ = 1;
    QLineEdit* numberEdit_;
    QLineEdit* nameEdit_;
    std::vector<ui::PickList*> courseLists_;
};

} // namespace tavrin
