#pragma once

#include "fixed_lesson_range.h"

#include "data/week_grid.h"

#include <array>
#include <string>

namespace tavrin {

class ProgramFolder;

// The 49 cells of the entry grid: cell n (index n - 1) holds the course name (GBK) to pin into slot n, or
// is blank.
using FixedLessonCells = std::array<std::string, SlotsPerWeek>;

// Pins the courses of the cells into the slot table pckb3 for every class of the range, slot 1 to 49 in
// ascending order and the classes in class-code order, each pin taking one period off the class's load
// record in pckb4 (a record at 0 periods is removed). A class is skipped for a cell, consuming nothing,
// when it has no period of the course left, no slot record for that slot (above its weekly total), a
// lesson in that slot already, or when the course's teacher already teaches another class in that slot;
// lessons without a teacher are pinned in every class. Afterwards 课时总数 of the load records is
// recounted for the classes concerned. A grade or class range with nothing chosen writes nothing.
// Returns the number of lessons pinned.
int pinFixedLessons(ProgramFolder& folder, const FixedLessonRange& range, const FixedLessonCells& cells);

} // namespace tavrin
