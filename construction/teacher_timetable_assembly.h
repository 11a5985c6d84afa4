#pragma once

#include "load_list.h"
#include "slot_table.h"

#include <vector>

namespace tavrin {

class Table;

// Fills the new, empty teacher timetables pcjsk (`timetables`): one record per distinct teacher name of the
// load list and of the lessons of the slot table, in ascending GBK byte order (the lessons without a teacher
// give one record with an empty name), whose slot fields hold the teacher cell (course, two blanks, class
// code) of each of the teacher's lessons; so every lesson with a named teacher is in that teacher's week,
// also when pins or kept lessons took all of the teacher's periods. The slot table is read in slot-key
// order, so of two lessons of one teacher in one slot the later one stays.
void assembleTeacherTimetables(Table& timetables, const LoadList& load,
                               const std::vector<SlotRecord>& slotsInKeyOrder);
// The same with the teachers `names` (GBK as stored) in place of those of the load list.
void assembleTeacherTimetables(Table& timetables, const std::vector<std::string>& names,
                               const std::vector<SlotRecord>& slotsInKeyOrder);

} // namespace tavrin
