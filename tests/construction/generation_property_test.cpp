#include "construction/fixed_lessons.h"
#include "construction/generation.h"
#include "construction/initialisation.h"
#include "construction/kept_fixed_lessons.h"
#include "construction/random_source.h"
#include "generation_fixture.h"
#include "initialisation_fixture.h"

#include "data/catalogue.h"
#include "data/week_grid.h"
#include "dbf/gbk_text.h"
#include "dbf/table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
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

std::string courseName(const std::string& code) {
    return initialCourseNames()[static_cast<std::size_t>(std::stoi(code.substr(1)) - 1)];
}

std::map<Planned, int> RandomSchool::periods() const {
    std::map<Planned, int> all;
    for (const auto& [classCode, planned] : courses)
        for (const PlanCourse& course : planned)
            all[{classCode, courseName(course.code), course.teacher}] += course.periods;
    return all;
}

using Between = std::function<int(int, int)>;

Between betweenOf(std::mt19937& random) {
    return [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
}

RandomSchool randomSchool(const Between& between, bool heavyLoads = false) {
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

RandomSchool randomSchool(unsigned seed, bool heavyLoads) {
    std::mt19937 engine(seed);
    return randomSchool(betweenOf(engine), heavyLoads);
}

// Gives now and then a class's course to the teacher of that course in another class, or to a teacher of
// another course, as the plan is changed between two initialisations; the plan table follows.
void reassignTeachers(RandomSchool& school, Table& planTable, const Between& between) {
    std::vector<std::string> teachers;
    for (const auto& [classCode, planned] : school.courses)
        for (const PlanCourse& course : planned)
            if (!course.teacher.empty())
                teachers.push_back(course.teacher);
    for (auto& [classCode, planned] : school.courses) {
        if (between(0, 2) > 0)
            continue;
        PlanCourse& course = planned[static_cast<std::size_t>(between(0, planned.size() - 1))];
        course.teacher = teachers[static_cast<std::size_t>(between(0, teachers.size() - 1))];
        const int record = planTable.seek("全班级代码", classCode);
        ASSERT_NE(record, 0);
        planTable.setText(record, course.code + "0", gbk(course.teacher));
    }
}

// The lessons pinned into the slot table, by slot key: course and teacher (UTF-8).
using PinnedLessons = std::map<std::string, std::pair<std::string, std::string>>;

void expectSoundTimetable(ProgramFolder& folder, const RandomSchool& school, const PinnedLessons& pins = {}) {
    const std::map<std::string, Week> classes = classWeeks(folder);
    const std::map<std::string, Week> teachers = teacherWeeks(folder);
    const auto cellText = [](const std::string& course, const std::string& other) {
        return utf8Trimmed(classCell(gbk(course), gbk(other)));
    };

    // Every planned period is in the slot table exactly once, in a slot the class has, and every lesson
    // with a named teacher is in that teacher's week.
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
            const auto week = teachers.find(teacher);
            ASSERT_NE(week, teachers.end()) << teacher << " has no timetable";
            EXPECT_EQ(week->second[static_cast<std::size_t>(slot)],
                      utf8Trimmed(teacherCell(slotTable.text(number, "科目"), gbk(classCode))))
                << teacher << " slot " << slot;
        }
    }
    EXPECT_EQ(placed, school.periods());
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    // The pins stand where they were pinned (the kept lessons are checked against what the run reports).
    for (const auto& [key, lesson] : pins) {
        const int number = slotTable.seek("p", key);
        ASSERT_NE(number, 0);
        EXPECT_EQ(utf8Trimmed(slotTable.text(number, "科目")), lesson.first) << key;
        EXPECT_EQ(utf8Trimmed(slotTable.text(number, "教师")), lesson.second) << key;
    }
    EXPECT_EQ(folder.table("pckb4").count([](const Record& record) { return record.deleted(); }), 0);

    // The class and the teacher timetables show the same lessons, read from either side.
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

// Every kept lesson is back in its slot, or named among those the run could not put back.
void expectEveryKeptLessonKeptOrNamed(ProgramFolder& folder, const std::vector<RefusedPin>& notMerged) {
    const Table& kept = folder.table("pckb3bak");
    const Table& slotTable = folder.table("pckb3");
    for (int number = 1; number <= kept.recordCount(); ++number) {
        if (isBlank(kept.text(number, "w")) || isBlank(kept.text(number, "科目")))
            continue;
        const std::string key = kept.text(number, "p");
        const int slot = slotTable.seek("p", key);
        const bool inPlace = slot != 0 && textEqual(slotTable.text(slot, "科目"), kept.text(number, "科目"));
        const bool named = std::any_of(notMerged.begin(), notMerged.end(), [&](const RefusedPin& pin) {
            return textEqual(pin.classCode, key.substr(0, 4)) && pin.slot == slotOfKey(key);
        });
        EXPECT_TRUE(inPlace || named) << "kept lesson " << key << " lost unnoticed";
    }
}

// Random schools run through what an office does: initialise keeping the lessons kept from an earlier run,
// pin a few lessons for the whole school or generate and keep the whole timetable, close the fixed-lessons
// screen, give courses to other teachers in the plan, initialise keeping the fixed lessons again, generate.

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
    int teacherBusy = 0;
    int wholeTimetablesKept = 0;
    constexpr unsigned Schools = 60;
    for (unsigned seed = 1; seed <= Schools; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 engine(seed);
        const Between between = betweenOf(engine);
        RandomSchool school = randomSchool(between);
        const auto temp = initialisedSchool(school, seed);
        ProgramFolder& folder = temp->folder();

        switch (between(0, 2)) {
        case 0: // the fixed-lessons screen is not opened
            break;
        case 1: { // a few lessons pinned for the whole school
            FixedLessonCells cells;
            for (int pins = between(1, 3); pins > 0; --pins) {
                const std::vector<PlanCourse>& planned = school.courses.begin()->second;
                cells[static_cast<std::size_t>(between(0, 5))] =
                    gbk(courseName(planned[static_cast<std::size_t>(between(0, planned.size() - 1))].code));
            }
            pinFixedLessons(folder, {}, cells);
            keepFixedLessons(folder);
            break;
        }
        default: // a whole generated timetable kept by opening and closing the screen
            if (generateTimetables(folder)) {
                ++wholeTimetablesKept;
                keepFixedLessons(folder);
            }
        }
        reassignTeachers(school, folder.table("pckb1"), between);
        folder.closeAll();

        RandomSource random(seed + Schools);
        ASSERT_EQ(initialiseTimetable(folder, random, [] { return false; }).kind,
                  InitialisationOutcome::Kind::Done);
        GenerationReport report;
        const bool generated = generateTimetables(folder, &report);
        const std::vector<RefusedPin>& notMerged = report.keptNotMerged;
        expectEveryKeptLessonKeptOrNamed(folder, notMerged);
        teacherBusy +=
            static_cast<int>(std::count_if(notMerged.begin(), notMerged.end(), [](const RefusedPin& pin) {
                return pin.reason == RefusedPin::Reason::TeacherBusy;
            }));
        if (!generated)
            continue;
        ++succeeded;
        expectSoundTimetable(folder, school);
    }
    // Most of these schools fit; the test means nothing if hardly any did, or if no kept lesson ever met its
    // teacher busy in another class or no whole timetable was ever kept.
    EXPECT_GE(succeeded, static_cast<int>(Schools) * 2 / 3);
    EXPECT_GT(teacherBusy, 0);
    EXPECT_GT(wholeTimetablesKept, 0);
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
        GenerationReport report;
        if (!generateTimetables(folder->folder(), &report)) {
            EXPECT_FALSE(pass.result.placed);
            expectTablesAsThePassLeftThem(folder->folder(), pass);
            provedImpossible += report.diagnosis.provesImpossible() ? 1 : 0;
            continue;
        }
        finished += pass.result.placed ? 0 : 1;
        expectSoundTimetable(folder->folder(), school, pins);
        expectEveryKeptLessonKeptOrNamed(folder->folder(), report.keptNotMerged);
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
