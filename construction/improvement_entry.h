#pragma once

#include "ui/entry_context.h"

namespace tavrin {

// "课表优化": asks first, then rearranges the lessons of every class behind the progress screen ki26 so that
// each course meets on as many days as it can and the teachers have few free periods between lessons,
// keeping the fixed lessons in place; tells what changed. Refuses without a generated timetable.
void ki26(ui::EntryContext& context);

} // namespace tavrin
