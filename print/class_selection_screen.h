#pragma once

#include "construction/fixed_lesson_range.h"

#include "ui/screen.h"

#include <string>
#include <vector>

namespace tavrin {

class SelectionFormWidget;

// "班级课表打印" by grade (ki41d, ki41e, ki41f) or by class (ki41g, ki41h, ki41i): "S确定" copies the
// chosen grade's classes or the chosen class to kibj and previews the screen's layout over it; the screen
// stays open for the next grade or class.
class ClassSelectionScreen : public ui::Screen {
    Q_OBJECT
  public:
    enum class By { Grade, Class };
    ClassSelectionScreen(QWidget* parent, ProgramFolder& folder, By by, int days,
                         std::vector<CodeAndName> choices);

  private:
    void confirm();

    By by_;
    std::string layoutName_;
    std::vector<CodeAndName> choices_;
    SelectionFormWidget* form_;
};

} // namespace tavrin
