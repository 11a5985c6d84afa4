#pragma once

#include "load_list.h"
#include "placement.h"
#include "placement_diagnosis.h"
#include "slot_table.h"

namespace tavrin {

// Finishes a placement where the single pass stopped with lessons left. It moves only lessons the pass
// placed (never one that held its slot before the run) and keeps every rule of the pass: a lesson only in a
// slot record of its class, no teacher in two classes at one slot number (the lessons without a teacher
// counting as one teacher), and a named teacher's pinned or kept lessons taking their slot number from the
// teacher in every class.
//
// It first counts what no placement could overcome (a class with more lessons than slots, a teacher with
// more lessons than the slot numbers left to the teacher); where it finds nothing of that kind, it exchanges
// lessons along alternating chains of two slot numbers and, where no chain frees a slot, puts a lesson in
// and lifts out the lessons in its way, for a bounded number of steps. The outcome depends on the tables
// alone.
//
// On success the slot table holds every lesson of the load list, the handled marks are gone and `pass`
// reads as a successful pass (placed, with the busy list of its last teacher). Otherwise the slot table, the
// load list and `pass` are left exactly as the pass left them, and the diagnosis says what the data make
// impossible, or nothing when the loads proved too tight for the search.
PlacementDiagnosis completePlacement(SlotTable& table, LoadList& load, PlacementResult& pass);

} // namespace tavrin
