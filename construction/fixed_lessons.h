#pragma once

#include "fixed_lesson_range.h"
#include "refused_pin.h"

#include "data/week_grid.h"

#include <array>
#include <string>
#include <vector>

namespace tavrin {

class ProgramFolder;

// The 49 cells of the entry grid: cell n (index n - 1) holds the course name (GBK) to pin into slot n, or
// is blank.
using FixedLessonCells = std::array<std::string, SlotsPerWeek>;

struct PinOutcome {
    int pinned = 0;
    // The pins a class of the range did not get although the cell was meant for it: its periods of the course
    // were used up, the slot held a lesson, or the teacher taught another class then. In the order met.
    std::vector<RefusedPin> refused;
    bool operator==(const PinOutcome&) const = default;
};

// Pins the courses of the cells into the slot table pckb3 for every class of the range, slot 1 to 49 in
// ascending order and the classes in class-code order, each pin taking one period off the class's load
// record in pckb4 (a record at 0 periods is removed). A class is skipped for a cell, consuming nothing,
// when it has no period of the course left, no slot record for that slot (above its weekly total), a
// lesson in that slot already, or when the course's teacher already teaches another class in that slot; all
// but the slot above the weekly total, and a course the class is not taught at all, are refused pins;
// lessons without a teacher are pinned in every class. Afterwards 课时总数 of the load records is
// recounted: every class for the whole school and the class range, the classes of the grade for a grade
// range (none when no grade is chosen). A grade or class range with nothing chosen pins nothing. The slot
// table and the load list are put in place together, as one commit (references to them are invalid
// afterwards); a confirmation that changes neither writes nothing.
PinOutcome pinFixedLessons(ProgramFolder& folder, const FixedLessonRange& range,
                           const FixedLessonCells& cells);

} // namespace tavrin
