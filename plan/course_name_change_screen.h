#pragma once

#include "course_name_change.h"

#include "ui/screen.h"

#include <vector>

class QLineEdit;

namespace tavrin::ui {
class PickList;
}

namespace tavrin {

// "开课科目更改" (ki55): gives one course of the catalogue that no class has periods of a new name; the
// screen closes once the name is changed.
class CourseNameChangeScreen : public ui::Screen {
    Q_OBJECT
  public:
    CourseNameChangeScreen(QWidget* mainWindow, ProgramFolder& folder);

  private:
    void change();

    std::vector<RenamableCourse> courses_; // in the order of the course list
    ui::PickList* courseList_;
    QLineEdit* newNameBox_;
};

} // namespace tavrin
