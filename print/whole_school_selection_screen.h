#pragma once

#include "construction/fixed_lesson_range.h"

#include "ui/screen.h"

#include <vector>

namespace tavrin {

class SelectionFormWidget;

// "全校总课表（学段）" (ki43a, ki43b, ki43c for 5, 6, 7 days) and "全校总课表（年级）" (ki43d, ki43e, ki43f):
// not modal, over the choice screen. "S确定" copies the chosen stage's or grade's classes to pc3 (none
// when nothing is chosen) and previews the layout of their band under the title of the last confirmation.
class WholeSchoolSelectionScreen : public ui::Screen {
    Q_OBJECT
  public:
    enum class By { Stage, Grade };
    WholeSchoolSelectionScreen(QWidget* parent, ProgramFolder& folder, By by, int days,
                               std::vector<CodeAndName> choices);

  private:
    void confirm();

    int days_;
    std::vector<CodeAndName> choices_;
    SelectionFormWidget* form_;
};

} // namespace tavrin
