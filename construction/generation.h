#pragma once

#include "placement_diagnosis.h"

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

// One generation run: the kept fixed lessons are merged into the slot table, the load list is placed (and
// where the single pass stops with lessons left, the completion finishes it), and only when every lesson
// found its slot are the class timetables and then the teacher timetables rebuilt (the slot table is then
// stored in slot-key order). Returns whether the placement succeeded; after a failure the slot table, the
// handled marks of the load list and the busy list stay as the pass left them, the timetables are not
// touched, and `diagnosis` (when given) says what the data make impossible, if counting can show it.
bool generateTimetables(ProgramFolder& folder, PlacementDiagnosis* diagnosis = nullptr);

} // namespace tavrin
