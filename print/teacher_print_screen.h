#pragma once

#include "ui/screen.h"

#include <string>
#include <vector>

namespace tavrin {

class PrintChoiceWidget;

// "任课老师课表打印" (ki42): all teachers or one, and the week length; "S确定" previews every teacher or
// opens the teacher screen, and closes once that is closed again.
class TeacherPrintScreen : public ui::Screen {
    Q_OBJECT
  public:
    TeacherPrintScreen(QWidget* mainWindow, ProgramFolder& folder, std::vector<std::string> teachers);

  private:
    void confirm();

    std::vector<std::string> teachers_;
    PrintChoiceWidget* choice_;
};

} // namespace tavrin
