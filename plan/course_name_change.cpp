/*
 * Decides whether a course of the catalogue can take a new name and writes the name if it can. The
 * record number kept with each listed course is what later comes back to choose the one to rename.
 * The checks all run before the single write, so a refused rename leaves the catalogue as it was.
 */
#include "course_name_change.h"

#include "data/catalogue.h"
#include "data/table_names.h"
#include "dbf/gbk_text.h"
#include "dbf/table.h"

namespace tavrin {

namespace {

// A code that is none of k01 ... k40 has no periods field in the plan, so no class can have periods of it.
bool hasPeriods(const Table& periodPlan, std::string_view code) {
    const auto periodsField = courseTeacherListName(code);
    if (!periodsField || !periodPlan.hasField(*periodsField))
        return false;
    // One record with a count above 0 settles it; a result of 0 means that no record matched.
    return periodPlan.locate([&](const Record& record) { return record.number(*periodsField) > 0; }) != 0;
}

} // namespace

std::vector<RenamableCourse> renamableCourses(const Table& courseCatalogue) {
    std::vector<RenamableCourse> courses;
    for (int record = 1; record <= courseCatalogue.recordCount(); ++record)
        if (std::string name = courseCatalogue.text(record, fields::CourseName); !isBlank(name))
            courses.push_back({record, std::move(name)});
    return courses;
}

CourseRenameOutcome renameCourse(Table& courseCatalogue, const Table& periodPlan, int course,
                                 std::string_view typedGbkName) {
    if (course < 1 || course > courseCatalogue.recordCount())
        return CourseRenameOutcome::NothingChosen;
    // Brought into its stored form first, so that the test for an empty name judges what would
    // really go into the field.
    const std::string name =
        storedName(typedGbkName, static_cast<std::size_t>(courseCatalogue.fieldWidth(fields::CourseName)));
    if (name.empty())
        return CourseRenameOutcome::EmptyName;
    if (hasPeriods(periodPlan, courseCatalogue.text(course, fields::CourseCode)))
        return CourseRenameOutcome::InUse;
    courseCatalogue.setText(course, fields::CourseName, name);
    return CourseRenameOutcome::Renamed;
}

} // namespace tavrin
