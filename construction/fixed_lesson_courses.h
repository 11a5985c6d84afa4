#pragma once

#include "fixed_lesson_range.h"

#include <string>
#include <vector>

namespace tavrin {

class ProgramFolder;

// Refills the course choice list pckbz1 with the courses that every class of the range is taught (periods
// above 0 in the period plan pckb1), in the field order of pckb1, each by its name in the course catalogue
// pckbz. Whole school: every class of pcjh has periods of it; a grade: every plan record of the grade has;
// a class: the plan record of that class code has (none: the list stays empty). The list is put in place
// whole, in one commit. Returns the names listed (GBK, as stored).
std::vector<std::string> buildFixedLessonCourses(ProgramFolder& folder, const FixedLessonRange& range);

} // namespace tavrin
