#pragma once

#include "week_grid.h"

#include <array>
#include <string>
#include <vector>

namespace tavrin {

class Table;

// The 49 cells of one timetable record exactly as stored, by slot number; index 0 is unused.
using WeekCells = std::array<std::string, SlotsPerWeek + 1>;

// One record of the teacher timetables pcjsk: the name and the teacher cells (course, two blanks, class
// code), GBK as stored.
struct TeacherWeek {
    std::string name;
    WeekCells cells;
    bool operator==(const TeacherWeek&) const = default;
};

// The slot fields of record `number` of a class or teacher timetable, as stored.
WeekCells weekCellsOf(const Table& timetable, int number);
// Every record of the teacher timetables pcjsk, in stored order.
std::vector<TeacherWeek> teacherWeeksOf(const Table& teacherTimetables);

} // namespace tavrin
