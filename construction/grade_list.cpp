/*
 * Derives the grade list from a table of classes and reads classes and grades back as pairs of
 * code and name. The grade list is made in two steps: the first class of each grade is copied as a
 * whole record, then its class code and name are overwritten with those of the grade. Both public
 * readings share one helper, which takes the records in the order it is given.
 */
#include "grade_list.h"

#include "data/program_folder.h"
#include "data/table_names.h"
#include "data/week_grid.h"
#include "dbf/gbk_text.h"

#include <set>

namespace tavrin {

namespace {

// The trimmed texts are copied into strings of their own, so the list does not depend on the table
// afterwards.
std::vector<CodeAndName> codesAndNames(const Table& table, const std::vector<int>& order) {
    std::vector<CodeAndName> list;
    for (int number : order)
        list.push_back({std::string(trimRight(table.text(number, fields::ClassCode))),
                        std::string(trimRight(table.text(number, fields::ClassName)))});
    return list;
}

} // namespace

std::vector<CodeAndName> rebuildGradeList(ProgramFolder& folder) {
    return rebuildGradeList(folder, tables::ClassPlan, {});
}

std::vector<CodeAndName> rebuildGradeList(ProgramFolder& folder, std::string_view source,
                                          const std::vector<std::string>& fieldNames) {
    Table& classes = folder.table(source);
    std::set<std::string> gradesSeen;
    Table::CopyOptions firstOfEachGrade;
    firstOfEachGrade.fieldNames = fieldNames;
    // insert reports true for the first class of a grade alone: of 1101, 1102 and 1201 the records
    // of 1101 and 1201 are kept.
    for (int number : classes.order(fields::ClassCode))
        if (gradesSeen.insert(gradeCode(classes.text(number, fields::ClassCode))).second)
            firstOfEachGrade.order.push_back(number);
    if (firstOfEachGrade.order.empty())
        firstOfEachGrade.withRecords = false; // an empty order would mean every record
    folder.copy(classes, tables::GradeList, firstOfEachGrade);

    // The copies still carry class codes and names here; record numbers start at 1.
    Table& grades = folder.table(tables::GradeList);
    for (int number = 1; number <= grades.recordCount(); ++number) {
        const std::string code = gradeCode(grades.text(number, fields::ClassCode));
        const std::string name = gradeName(grades.text(number, fields::ClassName));
        grades.setText(number, fields::ClassCode, code);
        grades.setText(number, fields::ClassName, name);
    }
    return codesAndNames(grades, grades.order());
}

std::vector<CodeAndName> classesInCodeOrder(ProgramFolder& folder) {
    const Table& classes = folder.table(tables::ClassPlan);
    return codesAndNames(classes, classes.order(fields::ClassCode));
}

} // namespace tavrin
