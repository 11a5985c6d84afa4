#include "print_work_tables.h"

#include "construction/grade_list.h"

#include "data/program_folder.h"
#include "data/week_grid.h"
#include "dbf/gbk_text.h"

#include <set>

namespace tavrin {

namespace {

constexpr std::string_view CodeField = "全班级代码";
constexpr std::string_view ClassNameField = "班级名称";
constexpr std::string_view TeacherField = "姓名";
constexpr std::string_view StageField = "学段";

// A class code begins with a stage digit or grade code when its first bytes are that code; the code
// counts with its own width, so a blank grade code selects only classes whose code is blank there.
RecordPredicate codeBeginsWith(std::string_view prefix) {
    return [prefix = std::string(prefix)](const Record& record) {
        const std::string code = fitToWidth(record.text(CodeField), prefix.size());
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
    const Table& table = folder.table(source);
    copySelected(folder, table, target, table.order(orderTag), predicate);
}

} // namespace

std::vector<CodeAndName> rebuildTimetableGradeList(ProgramFolder& folder) {
    return rebuildGradeList(folder, "pckb2", {std::string(CodeField), std::string(ClassNameField)});
}

std::vector<CodeAndName> timetableClasses(ProgramFolder& folder) {
    const Table& classes = folder.table("pckb2");
    std::vector<CodeAndName> list;
    for (int number : classes.order(CodeField))
        list.push_back({std::string(trimRight(classes.text(number, CodeField))),
                        std::string(trimRight(classes.text(number, ClassNameField)))});
    return list;
}

void selectGradeForPrint(ProgramFolder& folder, std::string_view gradeCode) {
    copySelected(folder, "pckb2", "kibj", codeBeginsWith(trim(gradeCode)), CodeField);
}

void selectClassForPrint(ProgramFolder& folder, std::string_view className) {
    const std::string wanted(className);
    copySelected(
        folder, "pckb2", "kibj",
        [wanted](const Record& record) { return textEqual(record.text(ClassNameField), wanted); }, CodeField);
}

std::vector<std::string> timetableTeachers(ProgramFolder& folder) {
    const Table& teachers = folder.table("pcjsk");
    std::vector<std::string> names;
    for (int number : teachers.order()) {
        const std::string name = teachers.text(number, TeacherField);
        if (!isBlank(name))
            names.emplace_back(trimRight(name));
    }
    return names;
}

void selectTeacherForPrint(ProgramFolder& folder, std::string_view teacherName) {
    const std::string wanted(teacherName);
    copySelected(folder, "pcjsk", "pcjskp",
                 [wanted](const Record& record) { return textEqual(record.text(TeacherField), wanted); }, {});
}

WholeSchoolLists prepareWholeSchoolTables(ProgramFolder& folder) {
    WholeSchoolLists lists;
    lists.grades = rebuildGradeList(folder);

    Table& grades = folder.table("pc1");
    std::set<std::string> stagesSeen;
    std::vector<int> firstOfEachStage;
    for (int number : grades.order())
        if (stagesSeen.insert(grades.text(number, CodeField).substr(0, 1)).second)
            firstOfEachStage.push_back(number);
    copySelected(folder, grades, "pc2", std::move(firstOfEachStage));
    const Table& stages = folder.table("pc2");
    for (int number : stages.order())
        lists.stages.push_back({stages.text(number, CodeField).substr(0, 1),
                                std::string(trimRight(stages.text(number, StageField)))});

    Table& wholeSchool = folder.table("pckb2_2");
    wholeSchool.empty();
    wholeSchool.appendFrom(folder.table("pckb2"));
    return lists;
}

int selectWholeSchoolPart(ProgramFolder& folder, std::string_view stageOrGradeCode) {
    const std::string_view code = trim(stageOrGradeCode);
    if (code.empty())
        copySelected(folder, folder.table("pckb2_2"), "pc3", {});
    else
        copySelected(folder, "pckb2_2", "pc3", codeBeginsWith(code), {});
    return folder.table("pc3").recordCount();
}

} // namespace tavrin
