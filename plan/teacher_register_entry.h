#pragma once

#include "ui/entry_context.h"

namespace tavrin {

// "任课老师录入": opens the screen "教学人员情况录入" on the teacher register, giving an empty register its
// first teacher numbered 1.
void ki12(ui::EntryContext& context);

} // namespace tavrin
