#pragma once

#include "ui/entry_context.h"

namespace tavrin {

// "打印课表": the choice screen ki41 over the class timetables; refuses when there is none.
void ki41(ui::EntryContext& context);
// "打印任课表": the choice screen ki42 over the teacher timetables; refuses when there is none.
void ki42(ui::EntryContext& context);
// "打印全校总课表": prepares the grade, stage and whole-school work tables and opens the choice screen ki43;
// refuses when there is no class timetable.
void ki43(ui::EntryContext& context);

} // namespace tavrin
