#pragma once

#include "ui/entry_context.h"

namespace tavrin {

// "新课表初始化": after the user confirms, builds the teaching-load list and the slot table of a new
// timetable from the period plan, behind the progress screen ki21, and says how it went.
void ki21(ui::EntryContext& context);

} // namespace tavrin
