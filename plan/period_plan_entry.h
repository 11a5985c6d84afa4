#pragma once

#include "ui/entry_context.h"

namespace tavrin {

// "计划课时及任课老师选入": brings the per-class plan and the course teacher lists up to date, then opens the
// period plan screen ki13; refuses when no class has been entered.
void ki13(ui::EntryContext& context);

} // namespace tavrin
