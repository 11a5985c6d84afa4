#pragma once

#include "ui/entry_context.h"

namespace tavrin {

// "非重排任课老师变更": opens the teacher replacement screen ki25 over the register, the plan and both
// timetables.
void ki25(ui::EntryContext& context);

} // namespace tavrin
