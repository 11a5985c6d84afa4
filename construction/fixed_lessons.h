#pragma once

#include "fixed_lesson_range.h"

#include "data/week_grid.h"

#include <array>
#include <string>
#include <vector>

namespace tavrin {

class ProgramFolder;

// The 49 cells of the entry grid: cell n (index n - 1) holds the course name (GBK) to pin into slot n, or
// is blank.
using FixedLessonCells = std::array<std::string, SlotsPerWeek>;

// A pin a class of the range did not get although it had a period of the course left and the slot: the
// slot held a lesson already, or the course's teacher already teaches another class then.
struct RefusedPin {
    enum class Reason { SlotTaken, TeacherBusy };
    std::string classCode; // GBK, as stored
    int slot = 0;
    std::string course;  // GBK, as in the cell
    std::string teacher; // GBK, trailing blanks removed
    Reason reason = Reason::SlotTaken;
    bool operator==(const RefusedPin&) const = default;
};

struct PinOutcome {
    int pinned = 0;
    std::vector<RefusedPin> refused; // in the order met
    bool operator==(const PinOutcome&) const = default;
};

// Pins the courses of the cells into the slot table pckb3 for every class of the range, slot 1 to 49 in
// ascending order and the classes in class-code order, each pin taking one period off the class's load
// record in pckb4 (a record at 0 periods is removed). A class is skipped for a cell, consuming nothing,
// when it has no period of the course left, no slot record for that slot (above its weekly total), a
// lesson in that slot already, or when the course's teacher already teaches another class in that slot;
// lessons without a teacher are pinned in every class. Afterwards 课时总数 of the load records is
// recounted: every class for the whole school and the class range, the classes of the grade for a grade
// range (none when no grade is chosen). A grade or class range with nothing chosen pins nothing.
PinOutcome pinFixedLessons(ProgramFolder& folder, const FixedLessonRange& range,
                           const FixedLessonCells& cells);

} // namespace tavrin
