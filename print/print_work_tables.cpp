/*
 * Fills the print work tables by copying chosen records out of the timetable tables, and hands
 * back the lists a user chooses from. Each selection pairs a predicate with a record order and
 * goes through copySelected(), which leaves the copying to the program folder. The whole-school
 * functions depend on each other: prepareWholeSchoolTables() must run before
 * selectWholeSchoolPart(), which picks from the table the first one fills.
 */
#include "print_work_tables.h"

#include "construction/grade_list.h"

#include "data/program_folder.h"
#include "data/table_names.h"
#include "data/week_grid.h"
#include "dbf/gbk_text.h"

#include <set>

namespace tavrin {

namespace {

// A class code begins with a stage digit or grade code when its first bytes are that code; the code
// counts with its own width, so a blank grade code selects only classes whose code is blank there.
RecordPredicate codeBeginsWith(std::string_view prefix) {
    // The lambda holds its own copy of the prefix, so it does not depend on the caller's buffer.
    // With prefix "11", a class code "1103" is cut to "11" and matches.
    return [prefix = std::string(prefix)](const Record& record) {
        const std::string code = fitToWidth(record.text(fields::ClassCode), prefix.size());
        return code == prefix;
    };
}

// Copies the records of `order` that satisfy the predicate (all when empty) into the target table.
void copySelected(ProgramFolder& folder, const Table& source, std::string_view target, std::vector<int> order,
                  const RecordPredicate& predicate = {}) {
    Table::CopyOptions selected;
    selected.predicate = predicate;
    selected.order = std::move(order);
    if (selected.order.empty())
        selected.withRecords = false; // an empty order would mean every record
    folder.copy(source, target, selected);
}

void copySelected(ProgramFolder& folder, std::string_view source, std::string_view target,
                  const RecordPredicate& predicate, std::string_view orderTag) {
    // The tag decides the sequence in which records reach the target; the predicate then only
    // leaves some out.
    const Table& table = folder.table(source);
    copySelected(folder, table, target, table.order(orderTag), predicate);
}

} // namespace

std::vector<CodeAndName> rebuildTimetableGradeList(ProgramFolder& folder) {
    return rebuildGradeList(folder, tables::ClassTimetables, {fields::ClassCode, fields::ClassName});
}

std::vector<CodeAndName> timetableClasses(ProgramFolder& folder) {
    const Table& classes = folder.table(tables::ClassTimetables);
    std::vector<CodeAndName> list;
    // Only the blanks on the right are cut, so a code or name that begins with a blank keeps it.
    for (int number : classes.order(fields::ClassCode))
        list.push_back({std::string(trimRight(classes.text(number, fields::ClassCode))),
                        std::string(trimRight(classes.text(number, fields::ClassName)))});
    return list;
}

void selectGradeForPrint(ProgramFolder& folder, std::string_view gradeCode) {
    copySelected(folder, tables::ClassTimetables, tables::ClassSelection, codeBeginsWith(trim(gradeCode)),
                 fields::ClassCode);
}

// Several classes of the same name are all selected, since the name is the only test.
void selectClassForPrint(ProgramFolder& folder, std::string_view className) {
    const std::string wanted(className);
    copySelected(
        folder, tables::ClassTimetables, tables::ClassSelection,
        [wanted](const Record& record) { return textEqual(record.text(fields::ClassName), wanted); },
        fields::ClassCode);
}

std::vector<std::string> timetableTeachers(ProgramFolder& folder) {
    const Table& teachers = folder.table(tables::TeacherTimetables);
    std::vector<std::string> names;
    for (int number : teachers.order()) {
        const std::string name = teachers.text(number, fields::TeacherName);
        // A blank name is skipped, but a name stored twice is listed twice.
        if (!isBlank(name))
            names.emplace_back(trimRight(name));
    }
    return names;
}

void selectTeacherForPrint(ProgramFolder& folder, std::string_view teacherName) {
    const std::string wanted(teacherName);
    copySelected(
        folder, tables::TeacherTimetables, tables::TeacherSelection,
        [wanted](const Record& record) { return textEqual(record.text(fields::TeacherName), wanted); }, {});
}

WholeSchoolLists prepareWholeSchoolTables(ProgramFolder& folder) {
    WholeSchoolLists lists;
    // The grade list has to be rebuilt first, because the stage list below is drawn from its
    // records.
    lists.grades = rebuildGradeList(folder);

    Table& grades = folder.table(tables::GradeList);
    std::set<std::string> stagesSeen;
    std::vector<int> firstOfEachStage;
    // The insertion succeeds only for a first character not met before. Grade codes 11, 12, 21 in
    // that order keep the records of 11 and 21, one for each stage.
    for (int number : grades.order())
        if (stagesSeen.insert(grades.text(number, fields::ClassCode).substr(0, 1)).second)
            firstOfEachStage.push_back(number);
    copySelected(folder, grades, tables::StageList, std::move(firstOfEachStage));
    const Table& stages = folder.table(tables::StageList);
    for (int number : stages.order())
        lists.stages.push_back({stages.text(number, fields::ClassCode).substr(0, 1),
                                std::string(trimRight(stages.text(number, fields::Stage)))});

    Table& wholeSchool = folder.table(tables::WholeSchoolTimetables);
    // appendFrom() adds to what the table holds, so without emptying it first a second call would
    // leave every class in it twice.
    wholeSchool.empty();
    wholeSchool.appendFrom(folder.table(tables::ClassTimetables));
    return lists;
}

int selectWholeSchoolPart(ProgramFolder& folder, std::string_view stageOrGradeCode) {
    const std::string_view code = trim(stageOrGradeCode);
    // The empty record order makes copySelected() copy no records, so the previous selection is
    // cleared. The prefix test is kept for codes with at least one character.
    if (code.empty())
        copySelected(folder, folder.table(tables::WholeSchoolTimetables), tables::WholeSchoolSelection, {});
    else
        copySelected(folder, tables::WholeSchoolTimetables, tables::WholeSchoolSelection,
                     codeBeginsWith(code), {});
    // Counted in the target after the copy, so the result is 0 both for an empty code and for one
    // that no class begins with.
    return folder.table(tables::WholeSchoolSelection).recordCount();
}

} // namespace tavrin
