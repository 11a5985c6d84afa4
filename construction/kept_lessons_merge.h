#pragma once

#include "load_list.h"
#include "slot_table.h"

namespace tavrin {

// Puts the kept fixed lessons (pckb3bak) back into the slot table, each into the slot of its key, the
// way pinning puts a lesson there: a kept lesson goes only into a free slot, and only while its class
// still has a period of its course in the load list; it takes that period off (a record whose periods
// reach 0 leaves the list) and is given that record's teacher. The class totals of the classes concerned
// are counted again. A slot that is already taken keeps its lesson; a kept lesson without a free slot or
// without a period left is not merged, so no period is ever counted twice.
void mergeKeptLessons(const SlotTable& kept, SlotTable& slotTable, LoadList& load);

} // namespace tavrin
