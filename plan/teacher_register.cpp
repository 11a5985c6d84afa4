/*
 * Holds the rules for editing the teacher table, each function working directly on the table it is
 * given. Typed numbers are limited to what the number field can hold, and names are fitted to
 * their field's width. Adding and deleting return the record to show next. Call
 * prepareTeacherRegister() before addTeacher(), which builds on the last record.
 */
#include "teacher_register.h"

#include "data/table_names.h"
#include "dbf/gbk_text.h"
#include "dbf/table.h"

#include <algorithm>

namespace tavrin {

std::vector<std::string> offeredCourseNames(const Table& courseCatalogue) {
    std::vector<std::string> names;
    for (int record : courseCatalogue.order())
        names.push_back(courseCatalogue.text(record, fields::CourseName));
    return names;
}

void prepareTeacherRegister(Table& teachers) {
    if (teachers.recordCount() > 0)
        return;
    teachers.setNumber(teachers.appendBlank(), fields::TeacherNumber, 1);
}

int largestTeacherNumber(const Table& teachers) {
    int largest = 0;
    // Stops at nine digits because 999999999 still fits a 32-bit int and ten nines would not.
    for (int digit = std::min(teachers.fieldWidth(fields::TeacherNumber), 9); digit > 0; --digit)
        largest = largest * 10 + 9;
    return largest;
}

int addTeacher(Table& teachers) {
    const int last = teachers.recordCount();
    // A last number at the top of the field would give one that no longer fits: the new teacher keeps
    // the widest number instead, and the user can type another.
    const int largest = largestTeacherNumber(teachers);
    // In a three-digit field, a last number of 41 gives 42, while 999 is first lowered to 998 and
    // gives 999 again.
    const int number = std::min(teachers.record(last).integer(fields::TeacherNumber), largest - 1) + 1;
    const std::string mainCourse = teachers.text(last, fields::MainCourse);
    const int added = teachers.appendBlank();
    teachers.setNumber(added, fields::TeacherNumber, number);
    teachers.setText(added, fields::MainCourse, mainCourse);
    return added;
}

bool canDeleteTeacher(const Table& teachers) {
    return teachers.recordCount() > 1;
}

int deleteTeacher(Table& teachers, int record) {
    teachers.setDeleted(record, true);
    teachers.pack();
    // pack() closes the gap, so the same number now means the teacher who followed: deleting 3 of
    // 5 returns 3, deleting 5 of 5 returns 4. The inner max keeps the upper bound at 1 or more, as
    // clamp requires.
    return std::clamp(record, 1, std::max(teachers.recordCount(), 1));
}

void enterTeacherNumber(Table& teachers, int record, int number) {
    teachers.setNumber(record, fields::TeacherNumber, std::clamp(number, 0, largestTeacherNumber(teachers)));
}

void enterTeacherName(Table& teachers, int record, std::string_view typedName) {
    teachers.setText(
        record, fields::TeacherName,
        storedName(typedName, static_cast<std::size_t>(teachers.fieldWidth(fields::TeacherName))));
}

void chooseTeacherCourse(Table& teachers, int record, std::string_view field, std::string_view courseName) {
    teachers.setText(record, field, courseName);
}

} // namespace tavrin
