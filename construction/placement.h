#pragma once

#include "load_list.h"
#include "slot_table.h"

#include <string>
#include <vector>

namespace tavrin {

// A lesson the pass wrote: the slot record's position in the slot table and its load record's position in
// the load list.
struct PlacedLesson {
    std::size_t slot = 0;
    std::size_t record = 0;
};

struct PlacementResult {
    // False when a class ran out of free slots for a lesson: the run stopped right there, and the slot
    // table, the handled marks and the busy list are left as they stood at that moment.
    bool placed = true;
    // The busy list of the last teacher handled: two-digit slot numbers in the order they were taken.
    std::vector<std::string> busyList;
    // Every lesson the pass wrote, in the order written (a lesson with a blank course among them, although
    // its slot is freed with the blocks).
    std::vector<PlacedLesson> lessons;
};

// One greedy pass over the load list, without going back. Teachers are taken in load-list order, each
// teacher's classes in the order they first occur among the teacher's records, and each lesson goes into
// the next free slot of its class in the slot table's stored order. Before a teacher's next class is
// filled, the slots the teacher already teaches are blocked there; slots where a named teacher has a
// lesson from before the run (pinned or kept) are blocked in every class of that teacher. A teacher's blocks
// are released once the teacher is done. On success the handled marks are removed again.
PlacementResult placeLessons(SlotTable& slotTable, LoadList& load);

} // namespace tavrin
