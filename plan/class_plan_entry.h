#pragma once

#include "ui/entry_context.h"

namespace tavrin {

// "开班计划录入": puts the class plan into class-code order and opens the screen "开班建库" on it.
void ki11(ui::EntryContext& context);

} // namespace tavrin
