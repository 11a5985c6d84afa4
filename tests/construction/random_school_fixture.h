#pragma once

#include "construction/fixed_lessons.h"
#include "construction/initialisation.h"
#include "construction/random_source.h"
#include "tests/construction/generation_fixture.h"
#include "tests/construction/initialisation_fixture.h"

#include "data/catalogue.h"
#include "data/table_names.h"
#include "data/week_grid.h"
#include "dbf/gbk_text.h"
#include "dbf/table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <random>

// Random schools for the property tests of the generation and the improvement, initialised in a folder of
// their own, with pins across the school when asked.
namespace tavrin::test {

struct Planned {
    std::string classCode;
    std::string course; // UTF-8 name
    std::string teacher;
    auto operator<=>(const Planned&) const = default;
};

// A random school: main courses with a teacher for one or two classes, minor courses with one teacher for
// many classes, a class meeting without teacher here and there, a little room to spare in every class.
// Kept fixed lessons come from an earlier run: now and then a few per class in the first slots of the
// week, with nothing to keep two classes' lessons of one teacher out of the same slot. With heavy loads the
// main-course teachers teach two or three classes, the sciences three to six and the arts six to twelve, in
// more classes, and no class has a slot to spare: the single pass mostly gets stuck there.
struct RandomSchool {
    std::vector<FixtureRow> plan;
    std::vector<FixtureRow> kept;
    std::map<std::string, std::vector<PlanCourse>> courses; // by class, as planned now
    std::map<std::string, int> totals;

    // Every planned period, by class, course and teacher.
    std::map<Planned, int> periods() const;
};

inline std::string courseName(const std::string& code) {
    return initialCourseNames()[static_cast<std::size_t>(std::stoi(code.substr(1)) - 1)];
}

inline std::map<Planned, int> RandomSchool::periods() const {
    std::map<Planned, int> all;
    for (const auto& [classCode, planned] : courses)
        for (const PlanCourse& course : planned)
            all[{classCode, courseName(course.code), course.teacher}] += course.periods;
    return all;
}

using Between = std::function<int(int, int)>;

inline Between betweenOf(std::mt19937& random) {
    return [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
}

inline RandomSchool randomSchool(const Between& between, bool heavyLoads = false) {
    const std::vector<RandomCourse> courses =
        heavyLoads ? std::vector<RandomCourse>{{"k02", 8, 9, between(2, 3)},
                                               {"k03", 7, 8, between(2, 3)},
                                               {"k04", 5, 6, between(2, 3)},
                                               {"k05", 2, 3, between(3, 6)},
                                               {"k06", 2, 2, between(3, 6)},
                                               {"k08", 1, 2, between(3, 6)},
                                               {"k10", 2, 3, between(6, 12)},
                                               {"k11", 1, 1, between(6, 12)},
                                               {"k39", 0, 1, -1}}
                   : std::vector<RandomCourse>{{"k02", 5, 7, 1}, {"k03", 5, 6, 2}, {"k04", 4, 5, 2},
                                               {"k05", 2, 3, 3}, {"k10", 2, 3, 0}, {"k11", 1, 2, 0},
                                               {"k12", 1, 2, 4}, {"k39", 0, 1, -1}};
    RandomSchool school;
    const int classCount = heavyLoads ? between(6, 16) : between(2, 7);
    const bool keeps = between(0, 2) > 0;
    for (int c = 0; c < classCount; ++c) {
        const std::string code = "21" + twoDigits(c + 1);
        std::vector<PlanCourse>& planned = school.courses[code];
        planned = randomPlannedCourses(courses, c, between);
        const int sum = periodsOf(planned);
        const int total = std::min(SlotsPerWeek, sum + (heavyLoads ? 0 : between(0, 4)));
        school.totals[code] = total;
        school.plan.push_back(planRow(code, "初一(" + std::to_string(c + 1) + ")班", total, planned));
        for (int lesson = keeps ? between(0, 3) : 0; lesson > 0; --lesson) {
            const PlanCourse& course = planned[static_cast<std::size_t>(between(0, planned.size() - 1))];
            school.kept.push_back(takenSlot(code, between(1, 4), courseName(course.code), course.teacher));
        }
    }
    return school;
}

inline RandomSchool randomSchool(unsigned seed, bool heavyLoads) {
    std::mt19937 engine(seed);
    return randomSchool(betweenOf(engine), heavyLoads);
}

// The lessons pinned into the slot table, by slot key: course and teacher (UTF-8).
using PinnedLessons = std::map<std::string, std::pair<std::string, std::string>>;

// The school's plan and class list in a fresh folder, initialised with the seed as its random source.
inline std::unique_ptr<TempFolder> initialisedSchool(const RandomSchool& school, unsigned seed) {
    auto folder = TempFolder::withPermanentTables();
    appendRows(folder->folder().table(tables::PeriodPlan), school.plan);
    std::vector<FixtureRow> classes;
    for (const FixtureRow& row : school.plan)
        classes.push_back({row[0], row[1]});
    appendRows(folder->folder().table(tables::ClassPlan), classes);
    appendRows(folder->folder().table(tables::KeptFixedLessons), school.kept);
    RandomSource random(seed);
    EXPECT_EQ(initialiseTimetable(folder->folder(), random, [] { return false; }).kind,
              InitialisationOutcome::Kind::Done);
    return folder;
}

// Pins 语文, 体育 and the class meeting across the whole school, each into a random slot every class has, as
// the fixed lessons screen does: a teacher of several classes gets the pin in the first of them, and the slot
// is then closed to the teacher in the others. Returns the lessons the slot table holds afterwards.
inline PinnedLessons pinAcrossTheSchool(ProgramFolder& folder, const RandomSchool& school, unsigned seed) {
    std::mt19937 random(seed * 31u + 7u);
    int fewestSlots = SlotsPerWeek;
    for (const auto& [code, total] : school.totals)
        fewestSlots = std::min(fewestSlots, total);
    std::vector<int> shuffled(static_cast<std::size_t>(fewestSlots));
    for (int slot = 1; slot <= fewestSlots; ++slot)
        shuffled[static_cast<std::size_t>(slot - 1)] = slot;
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    FixedLessonCells cells;
    cells[static_cast<std::size_t>(shuffled[0] - 1)] = gbk("语文");
    cells[static_cast<std::size_t>(shuffled[1] - 1)] = gbk("体育");
    cells[static_cast<std::size_t>(shuffled[2] - 1)] = gbk("班会");
    EXPECT_GT(pinFixedLessons(folder, FixedLessonRange{}, cells).pinned, 0);
    PinnedLessons pins;
    const Table& slotTable = folder.table(tables::SlotTable);
    for (int number = 1; number <= slotTable.recordCount(); ++number)
        if (!isBlank(slotTable.text(number, fields::Course)))
            pins[slotTable.text(number, fields::SlotKey)] = {
                utf8Trimmed(slotTable.text(number, fields::Course)),
                utf8Trimmed(slotTable.text(number, fields::SlotTeacher))};
    folder.closeAll();
    return pins;
}

} // namespace tavrin::test
