#pragma once

#include "ui/screen.h"

namespace tavrin {

// "教师任课查询" (ki24a): the week of one teacher as pcjskc holds it, the class code of each lesson in its
// slot, nothing to change. "R返回" and Esc close it.
class TeacherWeekScreen : public ui::Screen {
    Q_OBJECT
  public:
    TeacherWeekScreen(QWidget* parent, ProgramFolder& folder);
};

} // namespace tavrin
