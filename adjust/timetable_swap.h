#pragma once

#include "lesson_swap.h"

namespace tavrin {

class ProgramFolder;

// The hand swap on the tables: two cells of record `classRecord` of the class timetables pckb2, decided
// by swapCells() over that record and the teacher timetables pcjsk. An accepted swap writes what changed
// of both tables as one commit; a refused one writes nothing.
SwapRule swapInTimetables(ProgramFolder& folder, int classRecord, int selectedSlot, int targetSlot);

} // namespace tavrin
