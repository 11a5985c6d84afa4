#include "fixed_lesson_courses.h"

#include "data/program_folder.h"
#include "data/table_names.h"
#include "data/week_grid.h"
#include "dbf/gbk_text.h"
#include "dbf/table_set_commit.h"

namespace tavrin {

namespace {

// The plan records that must all be taught a course for it to be listed.
std::vector<int> planRecordsOfRange(const Table& plan, const FixedLessonRange& range) {
    std::vector<int> records;
    if (range.kind != FixedLessonRange::Kind::WholeSchool && isBlank(range.chosen.code))
        return records;
    for (int number = 1; number <= plan.recordCount(); ++number) {
        switch (range.kind) {
        case FixedLessonRange::Kind::WholeSchool:
            records.push_back(number);
            break;
        case FixedLessonRange::Kind::Grade:
            if (textEqual(gradeCode(plan.text(number, fields::ClassCode)), range.chosen.code))
                records.push_back(number);
            break;
        case FixedLessonRange::Kind::Class:
            // By code: the plan keeps the name a class had when its plan record was made, and a name
            // typed by hand since would find no plan at all.
            if (textEqual(plan.text(number, fields::ClassCode), range.chosen.code))
                return {number};
            break;
        }
    }
    return records;
}

// Name of the course behind a period field of the plan: the first catalogue record with that code.
std::string courseNameOfCode(const Table& catalogue, std::string_view code) {
    const std::string wanted = asciiUpper(code);
    const int number = catalogue.locate(
        [&](const Record& course) { return textEqual(asciiUpper(course.text(fields::CourseCode)), wanted); });
    return catalogue.text(number, fields::CourseName);
}

// The names of the courses that every class of the range is taught, in the field order of the plan.
std::vector<std::string> coursesTaughtThroughout(ProgramFolder& folder, const FixedLessonRange& range) {
    const Table& plan = folder.table(tables::PeriodPlan);
    const Table& catalogue = folder.table(tables::CourseCatalogue);
    const std::vector<int> records = planRecordsOfRange(plan, range);
    // The whole school is every class of the class list, as the plan may lag behind it.
    const std::size_t needed = range.kind == FixedLessonRange::Kind::WholeSchool
                                   ? static_cast<std::size_t>(folder.table(tables::ClassPlan).recordCount())
                                   : records.size();
    std::vector<std::string> names;
    if (needed == 0)
        return names;
    // The period fields: the 3rd field and every second one after it, up to the last-but-one.
    const int fieldCount = static_cast<int>(plan.fields().size());
    for (int field = 2; field <= fieldCount - 2; field += 2) {
        std::size_t taught = 0;
        for (int number : records)
            if (plan.number(number, field) > 0)
                ++taught;
        if (taught != needed)
            continue;
        std::string name = courseNameOfCode(catalogue, plan.fields()[static_cast<std::size_t>(field)].name);
        if (isBlank(name))
            continue; // a code the catalogue does not name cannot be pinned by name
        names.push_back(std::move(name));
    }
    return names;
}

} // namespace

std::vector<std::string> buildFixedLessonCourses(ProgramFolder& folder, const FixedLessonRange& range) {
    const std::vector<std::string> courses = coursesTaughtThroughout(folder, range);
    // Written whole and put in place in one step, as every table is, never emptied to be filled.
    TableSetCommit commit(folder);
    Table& list = commit.stage(tables::FixedLessonCourses, folder.table(tables::FixedLessonCourses).schema());
    const int nameField = list.fieldIndex(fields::CourseName);
    std::vector<std::vector<std::string>> rows;
    for (const std::string& course : courses) {
        std::vector<std::string> row(static_cast<std::size_t>(nameField) + 1);
        row.back() = course;
        rows.push_back(std::move(row));
    }
    list.appendRows(rows);
    std::vector<std::string> names;
    for (int number = 1; number <= list.recordCount(); ++number)
        names.push_back(list.text(number, nameField));
    commit.commit();
    return names;
}

} // namespace tavrin
