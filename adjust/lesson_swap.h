#pragma once

#include "data/timetable_weeks.h"

#include <vector>

namespace tavrin {

enum class SwapRule {
    Refused,          // a teacher would stand in two classes at once; nothing changed
    MovedEntries,     // each teacher was free at the other cell's slot: each entry moved with its lesson
    ExchangedEntries, // both lessons are the same teacher's: the teacher's two entries changed slots
};

// The hand swap of two cells of one class: the selected cell at `selectedSlot` and the target cell at
// `targetSlot` of `classWeek`, with the teacher timetables in stored order. A teacher's entry at a slot is
// that slot of the first record bearing the teacher's name (blank when none bears it, so a teacher without
// a record is free everywhere); a cell without a teacher looks up the blank name. The swap is accepted
// when the selected cell's teacher is free at the target slot and the target cell's teacher at the
// selected slot, or when both cells are the same teacher's; then the two cells change places in
// `classWeek` and every record of the two teachers follows. A refusal leaves both untouched.
SwapRule swapCells(WeekCells& classWeek, std::vector<TeacherWeek>& teacherWeeks, int selectedSlot,
                   int targetSlot);

} // namespace tavrin
