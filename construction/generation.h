#pragma once

#include "refused_pin.h"

#include <vector>

namespace tavrin {

class ProgramFolder;

// Why a generation run may not start.
enum class GenerationRefusal {
    None,
    NotInitialised,   // the slot table holds no record
    FailedRunLeft,    // a failed run left handled marks and part of its lessons behind
    AlreadyGenerated, // class or teacher timetables exist since the last initialisation
    NoFreeSlot,       // every slot record is taken
};

// Tests the tables as they stand before a run; the first reason found, in the order above.
GenerationRefusal generationRefusal(ProgramFolder& folder);

// A failed run leaves its handled marks in the load list; until a new initialisation nothing may build on
// that half-placed timetable (neither another run nor pinning, which would pack the marks away).
bool failedRunLeft(ProgramFolder& folder);

// One generation run: the kept fixed lessons are merged into the slot table, the load list is placed,
// and only when every lesson found its slot are the class timetables and then the teacher timetables
// rebuilt (the slot table is then stored in slot-key order). Returns whether the placement succeeded; after
// a failure the slot table, the handled marks of the load list and the busy list stay as the placement
// left them, and the timetables are not touched. The kept lessons the merge could not put back (their
// periods are placed with the rest) go into `keptNotMerged` when it is given, in the order they were kept.
bool generateTimetables(ProgramFolder& folder, std::vector<RefusedPin>* keptNotMerged = nullptr);

} // namespace tavrin
