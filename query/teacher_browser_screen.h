#pragma once

#include "data/timetable_weeks.h"

#include "ui/screen.h"

#include <vector>

class QListWidget;

namespace tavrin::ui {
class WeekGridWidget;
}

namespace tavrin {

// "教师任课查询" (ki32): the teachers of the teacher timetable in stored order, the first chosen, and the
// chosen teacher's week in 49 cells that are shown but never focused or edited. Choosing another teacher,
// by click or arrow key, redraws the week. Nothing is written; Esc closes it as "C退出" does.
class TeacherBrowserScreen : public ui::Screen {
    Q_OBJECT
  public:
    TeacherBrowserScreen(QWidget* mainWindow, ProgramFolder& folder, std::vector<TeacherWeek> weeks);

  private:
    void showTeacher(int row);

    std::vector<TeacherWeek> weeks_;
    QListWidget* teacherList_;
    ui::WeekGridWidget* weekGrid_;
};

} // namespace tavrin
