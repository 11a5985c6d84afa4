#pragma once

#include "entry_context.h"

namespace tavrin::ui {

// The start of every function that works on a generated timetable: with every table closed first, an empty
// class timetable pckb2 gets "没有生成课表！" (警告, 48), the tables are closed again and true is returned,
// so the function goes no further.
bool refusedWithoutTimetable(EntryContext& context);

} // namespace tavrin::ui
