#pragma once

#include "ui/entry_context.h"

namespace tavrin::help {

// "帮助": the help browser, from the menu groups to the text of one function.
void ki61(ui::EntryContext& context);

// "关  于": the about box.
void ki63(ui::EntryContext& context);

} // namespace tavrin::help
