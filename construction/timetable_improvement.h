#pragma once

#include "timetable_figures.h"

#include <functional>
#include <string>
#include <vector>

namespace tavrin {

class ProgramFolder;

// A course of a class that still meets on fewer days than it could, or too often on a day, after the
// improvement.
struct UnspreadCourse {
    std::string className; // GBK from the class timetable, trailing blanks removed; the code when blank
    std::string course;    // GBK, as the cells show it, trailing blanks removed
    // True when the class's fixed lessons and the slots of its week alone leave no way to spread its courses;
    // false when the teachers' lessons in other classes stood in the way.
    bool heldByFixedLessonsOrWeek = false;
    bool operator==(const UnspreadCourse&) const = default;
};

struct ImprovementReport {
    TimetableFigures before;
    TimetableFigures after;
    bool changed = false;
    std::vector<UnspreadCourse> unspread; // by class in the order of pckb2, then by first lesson
};

// The improvement of the current timetable: the class timetables pckb2 (with the teacher timetables pcjsk
// that go with them) as the office has them, the slot records pckb3 that give each class its slots, and
// the fixed lessons pckb3bak, which stay where they stand. Lessons move only within their class and its
// slots, never into a clash (see improveLessons). When the timetable got better, pckb2, pcjsk and pckb3 are
// written in one commit: the class timetables with the lessons at their new slots, the teacher timetables
// built from them for every teacher they named before, and every slot record holding the lesson of its
// slot; otherwise nothing is written. The search's seed comes from the tables, so the same tables give the
// same timetable. `progress` is told how far the search is (0 ... 100).
ImprovementReport improveTimetable(ProgramFolder& folder, const std::function<void(int)>& progress = {});

} // namespace tavrin
