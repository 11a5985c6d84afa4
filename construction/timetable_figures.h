#pragma once

#include <algorithm>
#include <array>
#include <vector>

namespace tavrin {

class CompletionModel;

// How far one course of a class is from its aim: with k lessons in a class whose week has d days, it meets
// on min(k, d) days and on none of them more than ⌈k/d⌉ times.
struct CourseSpread {
    int missingDays = 0; // min(k, d) less the days it meets on
    int overDaily = 0;   // its lessons beyond ⌈k/d⌉ on the days it meets more often
    int most = 0;        // its most lessons on one day
    // The lessons that would have to go to another day: each move mends at most one missing day and one
    // lesson too many.
    int repeats() const { return std::max(missingDays, overDaily); }
    // What the improvement weighs: zero exactly when the aim is met, and lower with every step towards it.
    int fault() const { return missingDays + overDaily; }
};

// The aim of a course of k lessons in a class whose week has d days: it meets on min(k, d) days, on every
// day of the week at least once when k >= d, and on no day more than ⌈k/d⌉ times.
struct SpreadAim {
    int days = 0;
    int leastPerDay = 0;
    int mostPerDay = 0;
};

// The aim of a course of `lessons` lessons in a class that has the days whose bits (Monday bit 0) are set in
// `weekDays`.
SpreadAim spreadAimOf(int lessons, unsigned weekDays);

// The aim of course `course` of an improvement's model.
SpreadAim aimOfCourse(const CompletionModel& model, int course);

// The spread of a course with `byDay` lessons on each day (Monday first) against its aim.
CourseSpread spreadOf(const std::array<int, 7>& byDay, const SpreadAim& aim);

// Free periods between the first and the last lesson of a day whose periods (first period bit 0) are set
// in `periods`.
int gapsOf(unsigned periods);

struct TimetableFigures {
    int repeats = 0;     // sum of CourseSpread::repeats()
    int missingDays = 0; // the avoidable same-day repeats: sum of CourseSpread::missingDays
    int overDaily = 0;
    int mostOfOneCourse = 0; // the most lessons of one course on one day of its class
    int gaps = 0;            // free periods between lessons, over every named teacher's days
    int teachers = 0;        // named teachers with a lesson
    int faults() const { return missingDays + overDaily; }
    bool operator==(const TimetableFigures&) const = default;
};

// The spread of every course of the model, by course, with its units at their times and its held lessons.
std::vector<CourseSpread> spreadOfCourses(const CompletionModel& model);
TimetableFigures figuresOf(const CompletionModel& model);

} // namespace tavrin
