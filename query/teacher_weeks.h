#pragma once

#include "data/week_grid.h"

#include <array>
#include <string>
#include <vector>

namespace tavrin {

class Table;

// One teacher's week as the teacher timetable holds it: the name and the 49 cells, GBK as stored.
struct TeacherWeek {
    std::string name;
    std::array<std::string, SlotsPerWeek> cells; // cell of slot n at n - 1
};

// Every record of the teacher timetable pcjsk in stored order. A slot field the table lacks reads blank,
// so an odd table shows what it holds.
std::vector<TeacherWeek> readTeacherWeeks(const Table& teacherTimetable);

} // namespace tavrin
