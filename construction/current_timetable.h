#pragma once

#include "slot_table.h"

#include "data/timetable_weeks.h"

#include <string>
#include <vector>

namespace tavrin {

class ProgramFolder;

// One record of the class timetables pckb2: the class code and name and the 49 cells, GBK as stored.
struct ClassWeek {
    std::string code;
    std::string name;
    WeekCells cells;
};

// The timetable as the office has it now, which may differ from what the generation left: hand swaps and
// teacher replacements change the class timetables alone. With it the slot records of the classes and the
// fixed lessons that were pinned or kept, which stay where they are.
struct CurrentTimetable {
    std::vector<ClassWeek> classes; // pckb2 in stored order
    SlotTable slotRecords;          // pckb3
    SlotTable fixedLessons;         // pckb3bak

    static CurrentTimetable read(ProgramFolder& folder);
};

} // namespace tavrin
