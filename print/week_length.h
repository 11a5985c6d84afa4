#pragma once

namespace tavrin {

class Table;

inline constexpr int FewestPrintDays = 5;

// The print sizes are weeks of 5, 6 or 7 days. The shortest that shows every lesson of a timetable
// (class or teacher timetables, one record a class or teacher with the 49 slot fields): 5 when no lesson
// falls on 星期六 or 星期日, 6 when one falls on 星期六 and none on 星期日, else 7.
int fewestDaysShowingEveryLesson(const Table& timetable);

} // namespace tavrin
