#pragma once

#include "construction/fixed_lesson_range.h"

#include "ui/screen.h"

#include <vector>

namespace tavrin {

class PrintChoiceWidget;

// "班级课表打印" (ki41): the range (all classes, a grade, a class) and the week length; "S确定" previews
// every class or opens the grade or class screen, and closes once that is closed again.
class ClassPrintScreen : public ui::Screen {
    Q_OBJECT
  public:
    ClassPrintScreen(QWidget* mainWindow, ProgramFolder& folder, std::vector<CodeAndName> grades,
                     std::vector<CodeAndName> classes);

  private:
    void confirm();

    std::vector<CodeAndName> grades_;
    std::vector<CodeAndName> classes_;
    PrintChoiceWidget* choice_;
};

} // namespace tavrin
