#pragma once

#include "ui/entry_context.h"

namespace tavrin {

// "老师任课情况浏览": opens the teacher timetable browser ki32 over pcjsk, also when it is empty.
void ki32(ui::EntryContext& context);

} // namespace tavrin
