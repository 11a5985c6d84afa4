#pragma once

#include "ui/screen.h"

#include <string>
#include <vector>

namespace tavrin {

class SelectionFormWidget;

// "任课老师课表打印" by teacher (ki42d, ki42e, ki42f for 5, 6, 7 days): "S确定" copies the chosen
// teacher's timetable to pcjskp and previews the screen's layout over it; the screen stays open.
class TeacherSelectionScreen : public ui::Screen {
    Q_OBJECT
  public:
    TeacherSelectionScreen(QWidget* parent, ProgramFolder& folder, int days,
                           std::vector<std::string> teachers);

  private:
    void confirm();

    std::string layoutName_;
    std::vector<std::string> teachers_;
    SelectionFormWidget* form_;
};

} // namespace tavrin
