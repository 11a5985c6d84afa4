#pragma once

#include "load_list.h"
#include "refused_pin.h"
#include "slot_table.h"

#include <vector>

namespace tavrin {

// Puts the kept fixed lessons (pckb3bak) back into the slot table, each into the slot of its key, the
// way pinning puts a lesson there: a kept lesson goes only into a free slot, only while its class still has
// a period of its course in the load list, and only when the teacher of that load record, whom it is given,
// does not teach another class in that slot already (by a pin, or by a lesson merged before it); it takes
// that period off (a record whose periods reach 0 leaves the list). The class totals of the classes
// concerned are counted again. Every kept lesson that is not merged is returned, in the order of pckb3bak,
// so that no period is ever counted twice and no lesson goes missing unnoticed.
std::vector<RefusedPin> mergeKeptLessons(const SlotTable& kept, SlotTable& slotTable, LoadList& load);

} // namespace tavrin
