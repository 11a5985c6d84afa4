#pragma once

#include "ui/entry_context.h"

namespace tavrin {

// "学科场地查询": opens the venue query ki31 over the course catalogue; refuses while no class timetable
// has been generated.
void ki31(ui::EntryContext& context);

} // namespace tavrin
