#pragma once

#include "ui/entry_context.h"

namespace tavrin {

// "课表自动生成": places the teaching load into the slot table behind the progress screen ki23 and, when
// every lesson found its slot, builds the class and teacher timetables; says how it went. Refuses a run when
// there is no timetable to fill or when an earlier run has to be undone by a new initialisation first.
void ki23(ui::EntryContext& context);

} // namespace tavrin
