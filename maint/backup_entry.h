#pragma once

#include "ui/entry_context.h"

namespace tavrin {

// "数据备份存盘": closes every table and opens the backup screen ki51.
void ki51(ui::EntryContext& context);

} // namespace tavrin
