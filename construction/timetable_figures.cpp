/*
 * Measures how good a timetable is, by the spread of each course over the days and by the free
 * periods in the teachers' days. The spread side counts a course's lessons by day, movable and
 * held together, and compares them with an aim worked out from its lesson count and its class's
 * days. The summary adds up these results and then builds a bit mask of periods for each teacher
 * and day to count the gaps. Nothing here changes the model, so figures taken before and after a
 * change can be compared.
 */
#include "timetable_figures.h"

#include "completion_model.h"

#include "data/week_grid.h"

#include <bit>

namespace tavrin {

// The last value is the division rounded up. On 5 days, 3 lessons give an aim of 3 days, least 0
// and most 1; 7 lessons give 5 days, least 1 and most 2. No lessons or no days give an aim of
// zeros, which also avoids dividing by zero.
SpreadAim spreadAimOf(int lessons, unsigned weekDays) {
    const int dayCount = std::popcount(weekDays);
    if (lessons <= 0 || dayCount == 0)
        return {};
    return {std::min(lessons, dayCount), lessons >= dayCount ? 1 : 0, (lessons + dayCount - 1) / dayCount};
}

// With 5 lessons on 5 days the aim is one a day. Counts of 2, 2, 1, 0, 0 meet on 3 days, so 2 days
// are missing, 2 lessons are over and the most is 2.
CourseSpread spreadOf(const std::array<int, 7>& byDay, const SpreadAim& aim) {
    CourseSpread spread;
    int daysMet = 0;
    for (int count : byDay) {
        daysMet += count > 0 ? 1 : 0;
        spread.overDaily += std::max(0, count - aim.mostPerDay);
        spread.most = std::max(spread.most, count);
    }
    spread.missingDays = std::max(0, aim.days - daysMet);
    return spread;
}

// Takes the span from the first to the last set bit and subtracts the lessons in it. Periods 1, 2
// and 5 are the bits 10011: a span of 5 less 3 lessons leaves 2 gaps. Zero has no first or last
// bit and is answered beforehand.
int gapsOf(unsigned periods) {
    if (periods == 0)
        return 0;
    const int first = std::countr_zero(periods);
    const int last = 31 - std::countl_zero(periods);
    return last - first + 1 - std::popcount(periods);
}

namespace {

int dayOfTime(const CompletionModel& model, int time) {
    return dayPeriodOfSlot(model.slotOfTime(time)).day - 1;
}

} // namespace

// The spread figures and the flow check of a class both take their aim from here, so they judge a
// course by the same measure.
SpreadAim aimOfCourse(const CompletionModel& model, int course) {
    const CompletionModel::Course& one = model.courses()[static_cast<std::size_t>(course)];
    return spreadAimOf(one.lessons,
                       static_cast<unsigned>(model.classes()[static_cast<std::size_t>(one.classIndex)].days));
}

std::vector<CourseSpread> spreadOfCourses(const CompletionModel& model) {
    std::vector<std::array<int, 7>> byDay(model.courses().size(), std::array<int, 7>{});
    for (const CompletionModel::Unit& unit : model.units())
        ++byDay[static_cast<std::size_t>(unit.course)][static_cast<std::size_t>(dayOfTime(model, unit.time))];
    for (const CompletionModel::HeldLesson& held : model.held())
        ++byDay[static_cast<std::size_t>(held.course)][static_cast<std::size_t>(dayOfTime(model, held.time))];
    std::vector<CourseSpread> spreads;
    spreads.reserve(model.courses().size());
    for (std::size_t course = 0; course < model.courses().size(); ++course)
        spreads.push_back(spreadOf(byDay[course], aimOfCourse(model, static_cast<int>(course))));
    return spreads;
}

TimetableFigures figuresOf(const CompletionModel& model) {
    TimetableFigures figures;
    for (const CourseSpread& spread : spreadOfCourses(model)) {
        figures.repeats += spread.repeats();
        figures.missingDays += spread.missingDays;
        figures.overDaily += spread.overDaily;
        figures.mostOfOneCourse = std::max(figures.mostOfOneCourse, spread.most);
    }
    std::vector<std::array<unsigned, 7>> periods(model.teachers().size(), std::array<unsigned, 7>{});
    // Setting a bit twice changes nothing, so two lessons of a teacher in one period count as one
    // occupied period. Lessons without a teacher are left out here but still count in the spread.
    const auto mark = [&](int teacher, int time) {
        if (teacher == CompletionModel::None)
            return;
        const DayPeriod at = dayPeriodOfSlot(model.slotOfTime(time));
        periods[static_cast<std::size_t>(teacher)][static_cast<std::size_t>(at.day - 1)] |=
            1u << (at.period - 1);
    };
    for (const CompletionModel::Unit& unit : model.units())
        mark(unit.teacher, unit.time);
    for (const CompletionModel::HeldLesson& held : model.held())
        mark(held.teacher, held.time);
    // Gaps are counted within each day, so a day with one lesson adds none and free time between
    // days is ignored.
    for (const std::array<unsigned, 7>& week : periods) {
        bool teaches = false;
        for (unsigned day : week) {
            figures.gaps += gapsOf(day);
            teaches = teaches || day != 0;
        }
        figures.teachers += teaches ? 1 : 0;
    }
    return figures;
}

} // namespace tavrin
