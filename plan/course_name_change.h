#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

class Table;

struct RenamableCourse {
    int record;       // in the course catalogue
    std::string name; // GBK as stored
};

// The courses that may get a new name: the catalogue records with a name, in stored order.
std::vector<RenamableCourse> renamableCourses(const Table& courseCatalogue);

enum class CourseRenameOutcome {
    Renamed,
    NothingChosen, // no course chosen: nothing happens
    EmptyName,     // the new name is empty (or blanks only)
    InUse,         // a class already has periods of the course
};

// Gives the course of catalogue record `course` (0: none chosen) the typed name as storedName() keeps a
// name in the field; refused while any class of the plan has periods of it. The code, the plan fields and
// the course's teacher list stay as they are.
CourseRenameOutcome renameCourse(Table& courseCatalogue, const Table& periodPlan, int course,
                                 std::string_view typedGbkName);

} // namespace tavrin
