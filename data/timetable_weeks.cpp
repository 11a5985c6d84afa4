/*
 * Copies the slot texts of timetable records into plain arrays, for one record or, through the
 * same routine, for a whole teacher table in record order.
 */
#include "timetable_weeks.h"

#include "dbf/table.h"
#include "table_names.h"

namespace tavrin {

WeekCells weekCellsOf(const Table& timetable, int number) {
    WeekCells cells;
    for (int slot = 1; slot <= SlotsPerWeek; ++slot)
        cells[static_cast<std::size_t>(slot)] = timetable.text(number, slotFieldName(slot));
    return cells;
}

std::vector<TeacherWeek> teacherWeeksOf(const Table& teacherTimetables) {
    std::vector<TeacherWeek> weeks;
    weeks.reserve(static_cast<std::size_t>(teacherTimetables.recordCount()));
    // Record numbers start at 1, so the last one equals recordCount().
    for (int number = 1; number <= teacherTimetables.recordCount(); ++number)
        weeks.push_back(
            {teacherTimetables.text(number, fields::TeacherName), weekCellsOf(teacherTimetables, number)});
    return weeks;
}

} // namespace tavrin
