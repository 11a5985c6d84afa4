#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tavrin {

class ProgramFolder;
class RandomSource;

// A class of the period plan as initialisation names it in a refusal (GBK, trailing blanks removed).
struct PlanClass {
    std::string code;
    std::string name;
    bool operator==(const PlanClass&) const = default;
};

// A planned course whose code the course catalogue gives no name: its lessons would have no course.
struct NamelessCourse {
    PlanClass planClass;
    std::string courseCode; // as the plan names it, upper case: "K05"
    bool operator==(const NamelessCourse&) const = default;
};

struct InitialisationOutcome {
    enum class Kind {
        Done,                    // the load list holds lessons to place, the slot table is built
        NoPlan,                  // the plan has no class, or no course with periods
        WeeklyTotalAboveWeek,    // refused, nothing changed: a class plans more periods than a week has
        WeeklyTotalBelowPeriods, // refused, nothing changed: a class's total is below the sum of its periods
        CourseWithoutName,       // refused, nothing changed: a planned course has no name in the catalogue
    };
    Kind kind = Kind::Done;
    std::vector<PlanClass> classesAboveWeek;         // WeeklyTotalAboveWeek, in plan order
    std::vector<NamelessCourse> namelessCourses;     // CourseWithoutName, in plan order
    std::vector<PlanClass> classesBelowPeriods = {}; // WeeklyTotalBelowPeriods, in plan order
};

// Asked in the middle of the work when kept fixed lessons exist: true empties them.
using ClearKeptFixedLessonsQuestion = std::function<bool()>;

// Turns the period plan pckb1 into a new teaching-load list pckb4 (teachers of several classes first, each
// group in the order of the plan; pckb4_1 and pckb4_2 keep the two groups) and a new slot table pckb3 (one
// free slot per weekly period of each class, by class code and at random within a class), and empties the
// class and teacher timetables. An empty plan changes nothing; a plan with no course that has periods still
// rebuilds the slot table and empties the timetables, and reports NoPlan. A plan with a class above 49
// periods or with a weekly total below the sum of its periods, or a planned course whose name shows blank
// in a cell (its first 4 bytes), is refused before anything is changed.
InitialisationOutcome initialiseTimetable(ProgramFolder& folder, RandomSource& random,
                                          const ClearKeptFixedLessonsQuestion& clearKeptFixedLessons);

} // namespace tavrin
