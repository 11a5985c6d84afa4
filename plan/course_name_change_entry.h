#pragma once

#include "ui/entry_context.h"

namespace tavrin {

// "开课科目更改": opens the course name change screen ki55 over the course catalogue.
void ki55(ui::EntryContext& context);

} // namespace tavrin
