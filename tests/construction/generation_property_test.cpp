#include "construction/fixed_lessons.h"
#include "construction/generation.h"
#include "construction/initialisation.h"
#include "construction/random_source.h"
#include "generation_fixture.h"
#include "initialisation_fixture.h"

#include "data/catalogue.h"
#include "data/gbk_text.h"
#include "data/table.h"
#include "data/week_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

namespace tavrin::test {
namespace {

struct Planned {
    std::string classCode;
    std::string course; // UTF-8 name
    std::string teacher;
    auto operator<=>(const Planned&) const = default;
};

// A random school: main courses with a teacher for one or two classes, minor courses with one teacher for
// many classes, a class meeting without teacher here and there, a little room to spare in every class, and
// now and then a few kept fixed lessons. With heavy loads the main-course teachers teach two or three
// classes, the sciences three to six and the arts six to twelve, in more classes, and no class has a slot
// to spare: the single pass mostly gets stuck there.
struct RandomSchool {
    std::vector<FixtureRow> plan;
    std::vector<FixtureRow> kept;
    std::map<Planned, int> periods;
    std::map<std::string, int> totals;
};

std::string courseName(const std::string& code) {
    return initialCourseNames()[static_cast<std::size_t>(std::stoi(code.substr(1)) - 1)];
}

RandomSchool randomSchool(unsigned seed, bool heavyLoads = false) {
    std::mt19937 random(seed);
    const auto between = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    struct Course {
        const char* code;
        int low, high;
        int classesPerTeacher; // 0: one teacher for every class
    };
    const std::vector<Course> courses =
        heavyLoads
            ? std::vector<Course>{{"k02", 8, 9, between(2, 3)},
                                  {"k03", 7, 8, between(2, 3)},
                                  {"k04", 5, 6, between(2, 3)},
                                  {"k05", 2, 3, between(3, 6)},
                                  {"k06", 2, 2, between(3, 6)},
                                  {"k08", 1, 2, between(3, 6)},
                                  {"k10", 2, 3, between(6, 12)},
                                  {"k11", 1, 1, between(6, 12)},
                                  {"k39", 0, 1, -1}}
            : std::vector<Course>{{"k02", 5, 7, 1}, {"k03", 5, 6, 2}, {"k04", 4, 5, 2}, {"k05", 2, 3, 3},
                                  {"k10", 2, 3, 0}, {"k11", 1, 2, 0}, {"k12", 1, 2, 4}, {"k39", 0, 1, -1}};
    RandomSchool school;
    const int classCount = heavyLoads ? between(6, 16) : between(2, 7);
    std::map<std::string, std::set<int>> keptSlotsOfTeacher;
    for (int c = 0; c < classCount; ++c) {
        const std::string code = "21" + twoDigits(c + 1);
        std::vector<PlanCourse> planned;
        int sum = 0;
        for (const Course& course : courses) {
            const int periods = between(course.low, course.high);
            if (periods == 0)
                continue;
            const std::string teacher =
                course.classesPerTeacher < 0
                    ? std::string()
                    : std::string(course.code) + "老师" +
                          std::to_string(course.classesPerTeacher == 0 ? 0 : c / course.classesPerTeacher);
            planned.push_back({course.code, periods, teacher});
            school.periods[{code, courseName(course.code), teacher}] += periods;
            sum += periods;
        }
        const int total = std::min(SlotsPerWeek, sum + (heavyLoads ? 0 : between(0, 4)));
        school.totals[code] = total;
        school.plan.push_back(planRow(code, "初一(" + std::to_string(c + 1) + ")班", total, planned));
        if (between(0, 3) == 0) {
            const PlanCourse& course = planned[static_cast<std::size_t>(between(0, 2))];
            const int slot = between(1, total);
            if (keptSlotsOfTeacher[course.teacher].insert(slot).second)
                school.kept.push_back(takenSlot(code, slot, courseName(course.code), course.teacher));
        }
    }
    return school;
}

// The lessons pinned into the slot table, by slot key: course and teacher (UTF-8).
using PinnedLessons = std::map<std::string, std::pair<std::string, std::string>>;

void expectSoundTimetable(ProgramFolder& folder, const RandomSchool& school, const PinnedLessons& pins = {}) {
    // Every planned period is in the slot table exactly once, in a slot the class has.
    const Table& slotTable = folder.table("pckb3");
    std::map<Planned, int> placed;
    std::map<std::pair<std::string, int>, std::set<std::string>> classesOfTeacherInSlot;
    std::vector<std::string> keys;
    for (int number = 1; number <= slotTable.recordCount(); ++number) {
        const std::string classCode = utf8Trimmed(slotTable.text(number, "p1"));
        const std::string teacher = utf8Trimmed(slotTable.text(number, "教师"));
        const int slot = slotOfKey(slotTable.text(number, "p"));
        keys.push_back(slotTable.text(number, "p"));
        EXPECT_FALSE(slotTable.text(number, "w") == "*" && isBlank(slotTable.text(number, "科目")))
            << "block left";
        if (isBlank(slotTable.text(number, "w")))
            continue;
        ++placed[{classCode, utf8Trimmed(slotTable.text(number, "科目")), teacher}];
        EXPECT_GE(slot, 1);
        EXPECT_LE(slot, school.totals.at(classCode));
        if (!teacher.empty()) {
            EXPECT_TRUE((classesOfTeacherInSlot[{teacher, slot}].insert(classCode).second))
                << teacher << " twice in slot " << slot;
        }
    }
    EXPECT_EQ(placed, school.periods);
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    // The kept fixed lessons (each on a slot of its own teacher) stand where they were kept, unless a pin
    // took the slot first; the pins stand where they were pinned.
    for (const FixtureRow& kept : school.kept) {
        if (pins.count(kept[1].second))
            continue;
        const int number = slotTable.seek("p", kept[1].second);
        ASSERT_NE(number, 0);
        EXPECT_EQ(utf8Trimmed(slotTable.text(number, "科目")), kept[2].second) << kept[1].second;
        EXPECT_EQ(utf8Trimmed(slotTable.text(number, "教师")), kept[3].second) << kept[1].second;
    }
    for (const auto& [key, lesson] : pins) {
        const int number = slotTable.seek("p", key);
        ASSERT_NE(number, 0);
        EXPECT_EQ(utf8Trimmed(slotTable.text(number, "科目")), lesson.first) << key;
        EXPECT_EQ(utf8Trimmed(slotTable.text(number, "教师")), lesson.second) << key;
    }
    EXPECT_EQ(folder.table("pckb4").count([](const Record& record) { return record.deleted(); }), 0);

    // The class and the teacher timetables show the same lessons, read from either side.
    const std::map<std::string, Week> classes = classWeeks(folder);
    const std::map<std::string, Week> teachers = teacherWeeks(folder);
    const auto cellText = [](const std::string& course, const std::string& other) {
        return utf8Trimmed(classCell(gbk(course), gbk(other)));
    };
    int classCells = 0;
    for (const auto& [classCode, week] : classes)
        for (int slot = 1; slot <= SlotsPerWeek; ++slot) {
            const std::string cell = gbk(week[static_cast<std::size_t>(slot)]);
            const std::string teacher = utf8FromGbk(teacherOfClassCell(fitToWidth(cell, ClassCellWidth)));
            if (teacher.empty())
                continue;
            ++classCells;
            const std::string course = utf8Trimmed(courseOfClassCell(fitToWidth(cell, ClassCellWidth)));
            EXPECT_EQ(teachers.at(teacher)[static_cast<std::size_t>(slot)],
                      utf8Trimmed(teacherCell(gbk(course), classCode)));
        }
    int teacherCells = 0;
    for (const auto& [teacher, week] : teachers)
        for (int slot = 1; slot <= SlotsPerWeek; ++slot) {
            const std::string cell = fitToWidth(gbk(week[static_cast<std::size_t>(slot)]), TeacherCellWidth);
            if (isBlank(cell))
                continue;
            ++teacherCells;
            const std::string classCode = utf8Trimmed(classOfTeacherCell(cell));
            EXPECT_EQ(classes.at(classCode)[static_cast<std::size_t>(slot)],
                      cellText(utf8Trimmed(courseOfClassCell(cell)), teacher));
        }
    EXPECT_EQ(classCells, teacherCells);
}

// The school's plan and class list in a fresh folder, initialised with the seed as its random source.
std::unique_ptr<TempFolder> initialisedSchool(const RandomSchool& school, unsigned seed) {
    auto folder = TempFolder::withPermanentTables();
    appendRows(folder->folder().table("pckb1"), school.plan);
    std::vector<FixtureRow> classes;
    for (const FixtureRow& row : school.plan)
        classes.push_back({row[0], row[1]});
    appendRows(folder->folder().table("pcjh"), classes);
    appendRows(folder->folder().table("pckb3bak"), school.kept);
    RandomSource random(seed);
    EXPECT_EQ(initialiseTimetable(folder->folder(), random, [] { return false; }).kind,
              InitialisationOutcome::Kind::Done);
    return folder;
}

// Pins 语文, 体育 and the class meeting across the whole school, each into a random slot every class has, as
// the fixed lessons screen does: a teacher of several classes gets the pin in the first of them, and the slot
// is then closed to the teacher in the others. Returns the lessons the slot table holds afterwards.
PinnedLessons pinAcrossTheSchool(ProgramFolder& folder, const RandomSchool& school, unsigned seed) {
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
    const Table& slotTable = folder.table("pckb3");
    for (int number = 1; number <= slotTable.recordCount(); ++number)
        if (!isBlank(slotTable.text(number, "科目")))
            pins[slotTable.text(number, "p")] = {utf8Trimmed(slotTable.text(number, "科目")),
                                                 utf8Trimmed(slotTable.text(number, "教师"))};
    folder.closeAll();
    return pins;
}

TEST(GenerationPropertyTest, RandomSchoolsGetSoundTimetables) {
    int succeeded = 0;
    constexpr unsigned Schools = 60;
    for (unsigned seed = 1; seed <= Schools; ++seed) {
        SCOPED_TRACE(seed);
        const RandomSchool school = randomSchool(seed);
        const auto folder = initialisedSchool(school, seed);
        if (!generateTimetables(folder->folder()))
            continue;
        ++succeeded;
        expectSoundTimetable(folder->folder(), school);
    }
    // Most of these schools fit; the test means nothing if hardly any did.
    EXPECT_GE(succeeded, static_cast<int>(Schools) * 2 / 3);
}

// Where the pass gets stuck the completion finishes the timetable under the same rules; a school it cannot
// finish keeps the tables as the pass left them. Every other school has lessons pinned across the school.
TEST(GenerationPropertyTest, HeavyLoadSchoolsAreFinishedWhereThePassGetsStuck) {
    constexpr unsigned Schools = 60;
    int passStuck = 0;
    int finished = 0;
    int provedImpossible = 0;
    for (unsigned seed = 1; seed <= Schools; ++seed) {
        SCOPED_TRACE(seed);
        const RandomSchool school = randomSchool(seed, true);
        const auto folder = initialisedSchool(school, seed);
        const PinnedLessons pins =
            seed % 2 == 0 ? pinAcrossTheSchool(folder->folder(), school, seed) : PinnedLessons{};
        const PassAlone pass = passAlone(folder->folder());
        passStuck += pass.result.placed ? 0 : 1;
        PlacementDiagnosis diagnosis;
        if (!generateTimetables(folder->folder(), &diagnosis)) {
            EXPECT_FALSE(pass.result.placed);
            expectTablesAsThePassLeftThem(folder->folder(), pass);
            provedImpossible += diagnosis.provesImpossible() ? 1 : 0;
            continue;
        }
        finished += pass.result.placed ? 0 : 1;
        expectSoundTimetable(folder->folder(), school, pins);
    }
    // Many of these schools are too hard for the pass; the completion finishes every one whose loads fit.
    EXPECT_GE(passStuck, static_cast<int>(Schools) / 4);
    EXPECT_EQ(finished + provedImpossible, passStuck);
}

// The completion takes no chance of its own: the same tables give the same timetable.
TEST(GenerationPropertyTest, SameRandomSourceGivesTheSameCompletedTimetable) {
    int compared = 0;
    for (unsigned seed = 1; compared < 3 && seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        const RandomSchool school = randomSchool(seed, true);
        const auto first = initialisedSchool(school, seed);
        if (passAlone(first->folder()).result.placed)
            continue;
        const auto second = initialisedSchool(school, seed);
        ASSERT_TRUE(generateTimetables(first->folder()));
        ASSERT_TRUE(generateTimetables(second->folder()));
        EXPECT_EQ(classWeeks(first->folder()), classWeeks(second->folder()));
        EXPECT_EQ(busyList(first->folder()), busyList(second->folder()));
        ++compared;
    }
    EXPECT_EQ(compared, 3);
}

} // namespace
} // namespace tavrin::test
