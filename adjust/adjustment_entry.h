#pragma once

#include "ui/entry_context.h"

namespace tavrin {

// "课表手工调整": opens the hand adjustment screen ki24 on the first class timetable; refuses when no
// timetable has been generated.
void ki24(ui::EntryContext& context);

} // namespace tavrin
