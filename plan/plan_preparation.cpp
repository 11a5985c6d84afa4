#include "plan_preparation.h"

#include "teacher_register.h"

#include "data/catalogue.h"
#include "data/program_folder.h"
#include "data/table_names.h"
#include "dbf/gbk_text.h"
#include "dbf/table.h"

#include <algorithm>
#include <map>

namespace tavrin {

namespace {

constexpr std::size_t CatalogueSize = 41;

// Rewrites pckb1 in class-code order; a table already in that order is left alone.
Table& sortPeriodPlan(ProgramFolder& folder) {
    Table& plan = folder.table(tables::PeriodPlan);
    if (plan.order(fields::ClassCode) == plan.order())
        return plan;
    return folder.rewriteInTagOrder(tables::PeriodPlan, fields::ClassCode);
}

// A plan record for a class: its code and name, zero periods, no teachers, a zero total.
std::vector<std::string> newPlanRecord(const Table& classPlan, int classRecord) {
    std::vector<std::string> row{classPlan.text(classRecord, fields::ClassCode),
                                 classPlan.text(classRecord, fields::ClassName)};
    for (std::size_t course = 0; course < courseCodes().size(); ++course) {
        row.emplace_back("0");
        row.emplace_back();
    }
    row.emplace_back("0");
    return row;
}

// One plan record per class code of pcjh: missing classes appended in class-code order (a code that pcjh
// holds twice gets one record), records of classes that are gone removed.
void followClassPlan(Table& classPlan, Table& plan) {
    for (int classRecord : classPlan.order(fields::ClassCode))
        if (plan.seek(fields::ClassCode, classPlan.text(classRecord, fields::ClassCode)) == 0)
            plan.appendRows({newPlanRecord(classPlan, classRecord)});
    plan.setDeletedWhere(
        [&](const Record& record) {
            return classPlan.seek(fields::ClassCode, record.text(fields::ClassCode)) == 0;
        },
        true);
    if (plan.count([](const Record& record) { return record.deleted(); }) > 0)
        plan.pack();
}

// The code of the first catalogue record of that name; empty when none carries it.
std::string codeOfCourse(const Table& catalogue, std::string_view name) {
    const int found = catalogue.locate(
        [&](const Record& record) { return textEqual(record.text(fields::CourseName), name); });
    return found == 0 ? std::string() : catalogue.text(found, fields::CourseCode);
}

// p0 ... p5 follow the six course names. An emptied course name empties its code too, so that a course
// taken away from a teacher no longer lists the teacher for it.
void translateCourseNames(const Table& catalogue, Table& teachers) {
    const std::vector<std::string>& nameFields = teacherCourseFields();
    const std::vector<std::string>& codeFields = teacherCourseCodeFields();
    for (int teacher = 1; teacher <= teachers.recordCount(); ++teacher)
        for (std::size_t i = 0; i < nameFields.size(); ++i) {
            const std::string name = teachers.text(teacher, nameFields[i]);
            const std::string code = isBlank(name) ? std::string() : codeOfCourse(catalogue, name);
            if (!textEqual(teachers.text(teacher, codeFields[i]), code))
                teachers.setText(teacher, codeFields[i], code);
        }
}

// Makes pj_1 and an empty teacher list for every named course, in catalogue order. A code that is not
// one of k01 ... k40 never becomes a file name: its course gets no list.
std::vector<std::string> makeTeacherLists(ProgramFolder& folder) {
    Table::CopyOptions nameOnly;
    nameOnly.fieldNames = {fields::TeacherName};
    nameOnly.withRecords = false;
    folder.copy(folder.table(tables::TeacherRegister), tables::TeacherListTemplate, nameOnly);
    const Table& catalogue = folder.table(tables::CourseCatalogue);
    std::vector<std::string> lists;
    for (int course = 1; course <= catalogue.recordCount(); ++course) {
        if (isBlank(catalogue.text(course, fields::CourseName)))
            continue;
        const auto list = courseTeacherListName(catalogue.text(course, fields::CourseCode));
        if (!list || std::find(lists.begin(), lists.end(), *list) != lists.end())
            continue;
        Table::CopyOptions structureOnly;
        structureOnly.withRecords = false;
        folder.copy(folder.table(tables::TeacherListTemplate), *list, structureOnly);
        lists.push_back(*list);
    }
    return lists;
}

// Every teacher goes into the list of each of the teacher's courses once, in register order.
void fillTeacherLists(ProgramFolder& folder, const std::vector<std::string>& lists) {
    const Table& teachers = folder.table(tables::TeacherRegister);
    const std::vector<std::string>& codeFields = teacherCourseCodeFields();
    std::map<std::string, std::vector<std::vector<std::string>>> rows;
    for (int teacher = 1; teacher <= teachers.recordCount(); ++teacher) {
        std::vector<std::string> listed;
        for (const std::string& field : codeFields) {
            const auto list = courseTeacherListName(teachers.text(teacher, field));
            if (!list || std::find(lists.begin(), lists.end(), *list) == lists.end() ||
                std::find(listed.begin(), listed.end(), *list) != listed.end())
                continue;
            listed.push_back(*list);
            rows[*list].push_back({teachers.text(teacher, fields::TeacherName)});
        }
    }
    for (const auto& [list, names] : rows)
        folder.table(list).appendRows(names);
}

std::vector<std::string> courseNamesOf(const Table& catalogue) {
    std::vector<std::string> names(CatalogueSize);
    for (std::size_t n = 0; n < CatalogueSize; ++n)
        names[n] = catalogue.text(static_cast<int>(n) + 1, fields::CourseName);
    return names;
}

} // namespace

std::optional<PreparedPlan> preparePlan(ProgramFolder& folder) {
    folder.closeAll();
    Table& classPlan = folder.table(tables::ClassPlan);
    if (classPlan.recordCount() == 0)
        return std::nullopt;
    followClassPlan(classPlan, sortPeriodPlan(folder));

    folder.closeAll();
    translateCourseNames(folder.table(tables::CourseCatalogue), folder.table(tables::TeacherRegister));

    folder.closeAll();
    PreparedPlan prepared;
    prepared.teacherLists = makeTeacherLists(folder);
    fillTeacherLists(folder, prepared.teacherLists);

    folder.closeAll();
    folder.table(tables::PeriodPlan);
    prepared.courseNames = courseNamesOf(folder.table(tables::CourseCatalogue));
    for (const std::string& list : prepared.teacherLists)
        folder.table(list);
    return prepared;
}

std::vector<std::string> courseTeachers(ProgramFolder& folder, const PreparedPlan& prepared,
                                        std::size_t course) {
    const std::string& list = courseCodes().at(course);
    std::vector<std::string> names;
    if (std::find(prepared.teacherLists.begin(), prepared.teacherLists.end(), list) ==
        prepared.teacherLists.end())
        return names;
    const Table& teachers = folder.table(list);
    for (int record = 1; record <= teachers.recordCount(); ++record)
        names.push_back(teachers.text(record, fields::TeacherName));
    return names;
}

} // namespace tavrin
