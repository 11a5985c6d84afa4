#pragma once

#include "ui/entry_context.h"

namespace tavrin {

// "删除全部数据": asks, and on Yes empties the school's tables for a new user; the course catalogue and the
// kept fixed lessons stay.
void ki54(ui::EntryContext& context);

} // namespace tavrin
