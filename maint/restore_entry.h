#pragma once

#include "ui/entry_context.h"

namespace tavrin {

// "恢复备份的数据": closes every table and opens the restore screen ki51a.
void ki51a(ui::EntryContext& context);

} // namespace tavrin
