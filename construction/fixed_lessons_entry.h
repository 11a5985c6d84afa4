#pragma once

#include "ui/entry_context.h"

namespace tavrin {

// "课表固定课时设置": rebuilds the grade list and opens the fixed-lessons screen ki22 over the class list;
// refuses when no class has been entered.
void ki22(ui::EntryContext& context);

} // namespace tavrin
