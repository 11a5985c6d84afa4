#pragma once

#include "slot_table.h"
#include "table_rows.h"

#include <vector>

namespace tavrin {

class ProgramFolder;
class Table;

// Fills the new, empty class timetables pckb2 (`timetables`): one record per class of pcjh in its stored
// order, whose slot field i holds the class cell (course, two blanks, teacher) of the class's i-th slot
// record in slot-key order. A class found by code more than once gets the cells in its first record; a class
// without slot records keeps blank slots, and slot records of a class not in pcjh are shown nowhere.
void assembleClassTimetables(ProgramFolder& folder, Table& timetables,
                             const std::vector<SlotRecord>& slotsInKeyOrder);
// The same over the records `rows` (every field of `timetables`, the class code in 全班级代码) in place of
// the classes of pcjh: the cells the slot records give are written into the first row of their class, every
// other field and row stays as given.
void assembleClassTimetables(Table& timetables, std::vector<TableRow> rows,
                             const std::vector<SlotRecord>& slotsInKeyOrder);

} // namespace tavrin
