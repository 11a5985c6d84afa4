#include "teacher_register.h"

#include "dbf/gbk_text.h"
#include "dbf/table.h"

#include <algorithm>

namespace tavrin {

namespace {

constexpr std::string_view Number = "编号";
constexpr std::string_view Name = "姓名";
constexpr std::string_view MainCourse = "任教科目";

} // namespace

const std::vector<std::string>& teacherCourseFields() {
    static const std::vector<std::string> fields = {"任教科目",  "兼任科目1", "兼任科目2",
                                                    "兼任科目3", "兼任科目4", "兼任科目5"};
    return fields;
}

std::vector<std::string> offeredCourseNames(const Table& courseCatalogue) {
    std::vector<std::string> names;
    for (int record : courseCatalogue.order())
        names.push_back(courseCatalogue.text(record, "课程名"));
    return names;
}

void prepareTeacherRegister(Table& teachers) {
    if (teachers.recordCount() > 0)
        return;
    teachers.setNumber(teachers.appendBlank(), Number, 1);
}

int largestTeacherNumber(const Table& teachers) {
    int largest = 0;
    for (int digit = std::min(teachers.fieldWidth(Number), 9); digit > 0; --digit)
        largest = largest * 10 + 9;
    return largest;
}

int addTeacher(Table& teachers) {
    const int last = teachers.recordCount();
    // A last number at the top of the field would give one that no longer fits: the new teacher keeps
    // the widest number instead, and the user can type another.
    const int largest = largestTeacherNumber(teachers);
    const int number = std::min(teachers.record(last).integer(Number), largest - 1) + 1;
    const std::string mainCourse = teachers.text(last, MainCourse);
    const int added = teachers.appendBlank();
    teachers.setNumber(added, Number, number);
    teachers.setText(added, MainCourse, mainCourse);
    return added;
}

bool canDeleteTeacher(const Table& teachers) {
    return teachers.recordCount() > 1;
}

int deleteTeacher(Table& teachers, int record) {
    teachers.setDeleted(record, true);
    teachers.pack();
    return std::clamp(record, 1, std::max(teachers.recordCount(), 1));
}

void enterTeacherNumber(Table& teachers, int record, int number) {
    teachers.setNumber(record, Number, std::clamp(number, 0, largestTeacherNumber(teachers)));
}

void enterTeacherName(Table& teachers, int record, std::string_view typedName) {
    teachers.setText(record, Name,
                     storedName(typedName, static_cast<std::size_t>(teachers.fieldWidth(Name))));
}

void chooseTeacherCourse(Table& teachers, int record, std::string_view field, std::string_view courseName) {
    teachers.setText(record, field, courseName);
}

} // namespace tavrin
