#include "construction/fixed_lessons.h"
#include "construction/generation.h"
#include "construction/initialisation.h"
#include "construction/kept_fixed_lessons.h"
#include "construction/random_source.h"
#include "generation_fixture.h"
#include "initialisation_fixture.h"
#include "random_school_fixture.h"

#include "data/catalogue.h"
#include "data/table_names.h"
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
        const int record = planTable.seek(fields::ClassCode, classCode);
        ASSERT_NE(record, 0);
        planTable.setText(record, course.code + "0", gbk(course.teacher));
    }
}

void expectSoundTimetable(ProgramFolder& folder, const RandomSchool& school, const PinnedLessons& pins = {}) {
    const std::map<std::string, Week> classes = classWeeks(folder);
    const std::map<std::string, Week> teachers = teacherWeeks(folder);
    const auto cellText = [](const std::string& course, const std::string& other) {
        return utf8Trimmed(classCell(gbk(course), gbk(other)));
    };

    // Every planned period is in the slot table exactly once, in a slot the class has, and every lesson
    // with a named teacher is in that teacher's week.
    const Table& slotTable = folder.table(tables::SlotTable);
    std::map<Planned, int> placed;
    std::map<std::pair<std::string, int>, std::set<std::string>> classesOfTeacherInSlot;
    std::vector<std::string> keys;
    for (int number = 1; number <= slotTable.recordCount(); ++number) {
        const std::string classCode = utf8Trimmed(slotTable.text(number, fields::SlotClassCode));
        const std::string teacher = utf8Trimmed(slotTable.text(number, fields::SlotTeacher));
        const int slot = slotOfKey(slotTable.text(number, fields::SlotKey));
        keys.push_back(slotTable.text(number, fields::SlotKey));
        EXPECT_FALSE(slotTable.text(number, fields::SlotTaken) == "*" &&
                     isBlank(slotTable.text(number, fields::Course)))
            << "block left";
        if (isBlank(slotTable.text(number, fields::SlotTaken)))
            continue;
        ++placed[{classCode, utf8Trimmed(slotTable.text(number, fields::Course)), teacher}];
        EXPECT_GE(slot, 1);
        EXPECT_LE(slot, school.totals.at(classCode));
        if (!teacher.empty()) {
            EXPECT_TRUE((classesOfTeacherInSlot[{teacher, slot}].insert(classCode).second))
                << teacher << " twice in slot " << slot;
            const auto week = teachers.find(teacher);
            ASSERT_NE(week, teachers.end()) << teacher << " has no timetable";
            EXPECT_EQ(week->second[static_cast<std::size_t>(slot)],
                      utf8Trimmed(teacherCell(slotTable.text(number, fields::Course), gbk(classCode))))
                << teacher << " slot " << slot;
        }
    }
    EXPECT_EQ(placed, school.periods());
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    // The pins stand where they were pinned (the kept lessons are checked against what the run reports).
    for (const auto& [key, lesson] : pins) {
        const int number = slotTable.seek(fields::SlotKey, key);
        ASSERT_NE(number, 0);
        EXPECT_EQ(utf8Trimmed(slotTable.text(number, fields::Course)), lesson.first) << key;
        EXPECT_EQ(utf8Trimmed(slotTable.text(number, fields::SlotTeacher)), lesson.second) << key;
    }
    EXPECT_EQ(folder.table(tables::LoadList).count([](const Record& record) { return record.deleted(); }), 0);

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
    const Table& kept = folder.table(tables::KeptFixedLessons);
    const Table& slotTable = folder.table(tables::SlotTable);
    for (int number = 1; number <= kept.recordCount(); ++number) {
        if (isBlank(kept.text(number, fields::SlotTaken)) || isBlank(kept.text(number, fields::Course)))
            continue;
        const std::string key = kept.text(number, fields::SlotKey);
        const int slot = slotTable.seek(fields::SlotKey, key);
        const bool inPlace =
            slot != 0 && textEqual(slotTable.text(slot, fields::Course), kept.text(number, fields::Course));
        const bool named = std::any_of(notMerged.begin(), notMerged.end(), [&](const RefusedPin& pin) {
            return textEqual(pin.classCode, key.substr(0, 4)) && pin.slot == slotOfKey(key);
        });
        EXPECT_TRUE(inPlace || named) << "kept lesson " << key << " lost unnoticed";
    }
}

// Random schools run through what an office does: initialise keeping the lessons kept from an earlier run,
// pin a few lessons for the whole school or generate and keep the whole timetable, close the fixed-lessons
// screen, give courses to other teachers in the plan, initialise keeping the fixed lessons again, generate.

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
        reassignTeachers(school, folder.table(tables::PeriodPlan), between);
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
