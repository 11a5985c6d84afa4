#pragma once

#include "placement_diagnosis.h"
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

// What a generation run has to tell beyond its success.
struct GenerationReport {
    // The kept fixed lessons the merge could not put back (their periods are placed with the rest), in the
    // order they were kept.
    std::vector<RefusedPin> keptNotMerged;
    // After a failure: what the data make impossible, if counting can show it.
    PlacementDiagnosis diagnosis;
};

// One generation run: the kept fixed lessons are merged into the slot table, the load list is placed (and
// where the single pass stops with lessons left, the completion finishes it), and only when every lesson
// found its slot are the class timetables and then the teacher timetables rebuilt (the slot table is then
// stored in slot-key order). Returns whether the placement succeeded; after a failure the slot table, the
// handled marks of the load list and the busy list stay as the pass left them, and the timetables are not
// touched. `report`, when given, gets what the run has to tell.
bool generateTimetables(ProgramFolder& folder, GenerationReport* report = nullptr);

} // namespace tavrin
