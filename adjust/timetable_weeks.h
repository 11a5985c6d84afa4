#pragma once

#include "lesson_swap.h"

#include <vector>

namespace tavrin {

class Table;

// The slot fields of record `number` of a class or teacher timetable, as stored.
WeekCells weekCellsOf(const Table& timetable, int number);
// Every record of the teacher timetables pcjsk, in stored order.
std::vector<TeacherWeek> teacherWeeksOf(const Table& teacherTimetables);

} // namespace tavrin
