#pragma once

#include "ui/entry_context.h"

namespace tavrin::help {

// "关  于": the about box.
void ki63(ui::EntryContext& context);

} // namespace tavrin::help
