#pragma once

#include "data/program_folder.h"
#include "data/table_names.h"
#include "data/week_grid.h"
#include "dbf/gbk_text.h"
#include "dbf/table.h"
#include "tests/support/temp_folder.h"

#include <map>
#include <string>
#include <vector>

// Small class and teacher timetables written straight into pckb2 and pcjsk, and read back as
// "course/teacher" and "course/class" texts.
namespace tavrin::test {

struct Lesson {
    std::string course;  // UTF-8
    std::string partner; // the teacher (class timetable) or the class code (teacher timetable); UTF-8
};
using LessonsBySlot = std::map<int, Lesson>;

inline void addClassTimetable(ProgramFolder& folder, const std::string& code, const std::string& name,
                              const LessonsBySlot& lessons) {
    Table& table = folder.table(tables::ClassTimetables);
    const int number = table.appendBlank();
    table.setText(number, fields::ClassCode, code);
    table.setText(number, fields::ClassName, gbk(name));
    for (const auto& [slot, lesson] : lessons)
        table.setText(number, slotFieldName(slot), classCell(gbk(lesson.course), gbk(lesson.partner)));
}

inline void addTeacherTimetable(ProgramFolder& folder, const std::string& name,
                                const LessonsBySlot& lessons) {
    Table& table = folder.table(tables::TeacherTimetables);
    const int number = table.appendBlank();
    table.setText(number, fields::TeacherName, gbk(name));
    for (const auto& [slot, lesson] : lessons)
        table.setText(number, slotFieldName(slot), teacherCell(gbk(lesson.course), lesson.partner));
}

// "course/partner" of a cell, "" for a blank one.
inline std::string lessonText(const std::string& course, const std::string& partner) {
    const std::string trimmedCourse = utf8FromGbk(trim(course));
    const std::string trimmedPartner = utf8FromGbk(trim(partner));
    if (trimmedCourse.empty() && trimmedPartner.empty())
        return "";
    return trimmedCourse + "/" + trimmedPartner;
}

inline std::string classLessonText(std::string_view cell) {
    return lessonText(courseOfClassCell(cell), teacherOfClassCell(cell));
}

inline std::string teacherLessonText(std::string_view cell) {
    return lessonText(courseOfClassCell(cell), classOfTeacherCell(cell));
}

// The lesson of a class (by record number of pckb2) or of a teacher (record of pcjsk) in a slot.
inline std::string classLesson(ProgramFolder& folder, int record, int slot) {
    return classLessonText(folder.table(tables::ClassTimetables).text(record, slotFieldName(slot)));
}

inline std::string teacherLesson(ProgramFolder& folder, int record, int slot) {
    return teacherLessonText(folder.table(tables::TeacherTimetables).text(record, slotFieldName(slot)));
}

// Every lesson of a timetable as "record:slot=course/partner", in record and slot order.
inline std::vector<std::string> allLessons(ProgramFolder& folder, std::string_view tableName) {
    const Table& table = folder.table(tableName);
    const bool classes = tableName == tables::ClassTimetables;
    std::vector<std::string> lessons;
    for (int number = 1; number <= table.recordCount(); ++number)
        for (int slot = 1; slot <= SlotsPerWeek; ++slot) {
            const std::string cell = table.text(number, slotFieldName(slot));
            const std::string text = classes ? classLessonText(cell) : teacherLessonText(cell);
            if (!text.empty())
                lessons.push_back(std::to_string(number) + ":" + std::to_string(slot) + "=" + text);
        }
    return lessons;
}

} // namespace tavrin::test
