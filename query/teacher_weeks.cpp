/*
 * Turns each record of the teacher timetable into a TeacherWeek. Field positions are looked up by
 * name once, before the records are read, and a missing field (negative index) leaves its string
 * empty.
 */
#include "teacher_weeks.h"

#include "data/table.h"

namespace tavrin {

std::vector<TeacherWeek> readTeacherWeeks(const Table& teacherTimetable) {
    const int nameField = teacherTimetable.fieldIndex("姓名");
    std::array<int, SlotsPerWeek> slotFields{};
    // Slots count from 1 and the array from 0: the field of slot 49 goes to index 48.
    for (int slot = 1; slot <= SlotsPerWeek; ++slot)
        slotFields[static_cast<std::size_t>(slot - 1)] = teacherTimetable.fieldIndex(slotFieldName(slot));
    std::vector<TeacherWeek> weeks;
    for (int record = 1; record <= teacherTimetable.recordCount(); ++record) {
        TeacherWeek week;
        if (nameField >= 0)
            week.name = teacherTimetable.text(record, nameField);
        for (std::size_t i = 0; i < slotFields.size(); ++i)
            if (slotFields[i] >= 0)
                week.cells[i] = teacherTimetable.text(record, slotFields[i]);
        weeks.push_back(std::move(week));
    }
    return weeks;
}

} // namespace tavrin
