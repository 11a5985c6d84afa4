#include "grade_list.h"

#include "data/program_folder.h"
#include "data/week_grid.h"
#include "dbf/gbk_text.h"

#include <set>

namespace tavrin {

namespace {

constexpr std::string_view CodeField = "全班级代码";
constexpr std::string_view NameField = "班级名称";

std::vector<CodeAndName> codesAndNames(const Table& table, const std::vector<int>& order) {
    std::vector<CodeAndName> list;
    for (int number : order)
        list.push_back({std::string(trimRight(table.text(number, CodeField))),
                        std::string(trimRight(table.text(number, NameField)))});
    return list;
}

} // namespace

std::vector<CodeAndName> rebuildGradeList(ProgramFolder& folder) {
    return rebuildGradeList(folder, "pcjh", {});
}

std::vector<CodeAndName> rebuildGradeList(ProgramFolder& folder, std::string_view source,
                                          const std::vector<std::string>& fieldNames) {
    Table& classes = folder.table(source);
    std::set<std::string> gradesSeen;
    Table::CopyOptions firstOfEachGrade;
    firstOfEachGrade.fieldNames = fieldNames;
    for (int number : classes.order(CodeField))
        if (gradesSeen.insert(gradeCode(classes.text(number, CodeField))).second)
            firstOfEachGrade.order.push_back(number);
    if (firstOfEachGrade.order.empty())
        firstOfEachGrade.withRecords = false; // an empty order would mean every record
    folder.copy(classes, "pc1", firstOfEachGrade);

    Table& grades = folder.table("pc1");
    for (int number = 1; number <= grades.recordCount(); ++number) {
        const std::string code = gradeCode(grades.text(number, CodeField));
        const std::string name = gradeName(grades.text(number, NameField));
        grades.setText(number, CodeField, code);
        grades.setText(number, NameField, name);
    }
    return codesAndNames(grades, grades.order());
}

std::vector<CodeAndName> classesInCodeOrder(ProgramFolder& folder) {
    const Table& classes = folder.table("pcjh");
    return codesAndNames(classes, classes.order(CodeField));
}

} // namespace tavrin
