/*
 * Fills the timetable tables of a test folder from plain structs, and generates schools of a
 * chosen size for the class variant. Names and courses are UTF-8 in the structs and pass through
 * gbk() on their way into a table. Records are appended and the tables are not closed, so emptying
 * and closing them is up to the caller.
 */
#include "timetable_fixture.h"

#include "data/table_names.h"
#include "data/week_grid.h"
#include "dbf/gbk_text.h"

namespace tavrin::test {

namespace {

const char* stageOfCode(const std::string& code) {
    return code[0] == '1' ? "小学" : code[0] == '2' ? "初中" : "高中";
}

} // namespace

void addClasses(ProgramFolder& folder, const std::vector<ClassWeek>& classes) {
    Table& plan = folder.table(tables::ClassPlan);
    Table& timetable = folder.table(tables::ClassTimetables);
    for (const ClassWeek& each : classes) {
        const int planned = plan.appendBlank();
        plan.setText(planned, fields::Stage, gbk(stageOfCode(each.code)));
        // "2101" is stored here as "101", the stage digit being held by the field above. An empty
        // code would make substr throw.
        plan.setText(planned, fields::ClassCodeInStage, each.code.substr(1));
        plan.setText(planned, fields::ClassCode, each.code);
        plan.setText(planned, fields::ClassName, gbk(each.name));
        const int number = timetable.appendBlank();
        timetable.setText(number, fields::ClassCode, each.code);
        timetable.setText(number, fields::ClassName, gbk(each.name));
        for (const auto& [slot, lesson] : each.lessons)
            timetable.setText(number, slotFieldName(slot), classCell(gbk(lesson.first), gbk(lesson.second)));
    }
}

void addTeachers(ProgramFolder& folder, const std::vector<TeacherWeek>& teachers) {
    Table& timetable = folder.table(tables::TeacherTimetables);
    for (const TeacherWeek& each : teachers) {
        const int number = timetable.appendBlank();
        timetable.setText(number, fields::TeacherName, gbk(each.name));
        // The class code is stored unconverted and so has to be plain ASCII.
        for (const auto& [slot, lesson] : each.lessons)
            timetable.setText(number, slotFieldName(slot), teacherCell(gbk(lesson.first), lesson.second));
    }
}

std::vector<ClassWeek> schoolOfClasses(int count) {
    static const char* const Prefixes[] = {"", "初", "高"};
    std::vector<ClassWeek> classes;
    // Row 65 gives stage 1, grade 1 and number 6, hence code "2106". From row 180 on the codes
    // repeat.
    for (int row = 0; row < count; ++row) {
        const int stage = row / 60 % 3; // 6 grades of 10 classes a stage
        const int grade = row / 10 % 6 + 1;
        const int number = row % 10 + 1;
        const std::string code = std::to_string(stage + 1) + std::to_string(grade) +
                                 (number < 10 ? "0" : "") + std::to_string(number);
        const std::string name =
            std::string(Prefixes[stage]) + numeral(grade) + "(" + std::to_string(number) + ")班";
        // The second slot runs from 2 to 49, so it cannot collide with slot 1.
        classes.push_back({code, name, {{1, {"语文", "王芳"}}, {row % 48 + 2, {"数学", "李明"}}}});
    }
    return classes;
}

} // namespace tavrin::test
