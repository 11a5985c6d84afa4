// The improvement over random schools as an office leaves them: pinned and kept lessons, hand swaps (some
// of them into slots past a class's week) and a teacher replaced since the generation, normal and heavy
// loads. Whatever it does, every rule of the timetable holds afterwards; where the pins allow, every
// course meets on as many days as it can.
#include "adjust/teacher_replacement.h"
#include "adjust/timetable_swap.h"
#include "construction/generation.h"
#include "construction/kept_fixed_lessons.h"
#include "construction/timetable_improvement.h"
#include "random_school_fixture.h"

#include "data/table_names.h"
#include "data/timetable_weeks.h"
#include "data/week_grid.h"
#include "dbf/gbk_text.h"
#include "dbf/table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>

namespace tavrin::test {
namespace {

struct ClassRecord {
    std::string code; // UTF-8, trimmed
    std::string name;
    WeekCells cells; // GBK as stored
};

std::vector<ClassRecord> classRecords(ProgramFolder& folder) {
    std::vector<ClassRecord> records;
    const Table& table = folder.table(tables::ClassTimetables);
    for (int number = 1; number <= table.recordCount(); ++number)
        records.push_back({utf8Trimmed(table.text(number, fields::ClassCode)),
                           utf8Trimmed(table.text(number, fields::ClassName)), weekCellsOf(table, number)});
    return records;
}

std::multiset<std::string> lessonsOf(const WeekCells& cells) {
    std::multiset<std::string> lessons;
    for (int slot = 1; slot <= SlotsPerWeek; ++slot)
        if (!isBlank(cells[static_cast<std::size_t>(slot)]))
            lessons.insert(cells[static_cast<std::size_t>(slot)]);
    return lessons;
}

// The slots each class has a slot record for, by class code.
std::map<std::string, std::set<int>> slotsOfClasses(ProgramFolder& folder) {
    std::map<std::string, std::set<int>> weekSlots;
    const Table& table = folder.table(tables::SlotTable);
    for (int number = 1; number <= table.recordCount(); ++number)
        weekSlots[utf8Trimmed(table.text(number, fields::SlotClassCode))].insert(
            slotOfKey(table.text(number, fields::SlotKey)));
    return weekSlots;
}

// The courses that miss their aim, read from the tables: with k lessons in a week of d days (those with a
// slot record of the class, or else those with a lesson), fewer than min(k, d) days or more than ⌈k/d⌉ on
// one. By class name and course.
std::set<std::pair<std::string, std::string>> coursesOffTheirAim(ProgramFolder& folder) {
    std::set<std::pair<std::string, std::string>> off;
    const std::map<std::string, std::set<int>> weekSlots = slotsOfClasses(folder);
    for (const ClassRecord& record : classRecords(folder)) {
        std::set<int> days;
        if (const auto found = weekSlots.find(record.code); found != weekSlots.end())
            for (int slot : found->second)
                days.insert(dayPeriodOfSlot(slot).day);
        const bool withoutRecords = days.empty();
        std::map<std::string, std::array<int, 8>> byDay;
        for (int slot = 1; slot <= SlotsPerWeek; ++slot) {
            const std::string& cell = record.cells[static_cast<std::size_t>(slot)];
            if (isBlank(cell))
                continue;
            if (withoutRecords)
                days.insert(dayPeriodOfSlot(slot).day);
            ++byDay[utf8Trimmed(courseOfClassCell(cell))]
                   [static_cast<std::size_t>(dayPeriodOfSlot(slot).day)];
        }
        const int dayCount = static_cast<int>(days.size());
        for (const auto& [course, counts] : byDay) {
            int lessons = 0;
            int met = 0;
            for (int count : counts) {
                lessons += count;
                met += count > 0 ? 1 : 0;
            }
            const int most = *std::max_element(counts.begin(), counts.end());
            if (met < std::min(lessons, dayCount) || most > (lessons + dayCount - 1) / dayCount)
                off.insert({record.name, course});
        }
    }
    return off;
}

int teacherGaps(ProgramFolder& folder) {
    std::map<std::string, std::array<unsigned, 8>> periods;
    for (const ClassRecord& record : classRecords(folder))
        for (int slot = 1; slot <= SlotsPerWeek; ++slot) {
            const std::string teacher = teacherOfClassCell(record.cells[static_cast<std::size_t>(slot)]);
            const DayPeriod at = dayPeriodOfSlot(slot);
            if (!teacher.empty())
                periods[teacher][static_cast<std::size_t>(at.day)] |= 1u << at.period;
        }
    int gaps = 0;
    for (const auto& [teacher, days] : periods)
        for (unsigned day : days)
            for (int period = 1; day != 0 && period <= PeriodsPerDay; ++period)
                gaps += !(day & (1u << period)) && (day >> period) != 0 && (day & ((1u << period) - 1)) != 0;
    return gaps;
}

// The fixed lessons of pckb3bak that stand in their cell, by class code and slot.
std::map<std::pair<std::string, int>, std::string> fixedLessonsInPlace(ProgramFolder& folder) {
    std::map<std::pair<std::string, int>, std::string> inPlace;
    std::map<std::string, WeekCells> cellsOf;
    for (const ClassRecord& record : classRecords(folder))
        cellsOf.try_emplace(record.code, record.cells);
    const Table& fixed = folder.table(tables::KeptFixedLessons);
    for (int number = 1; number <= fixed.recordCount(); ++number) {
        const std::string key = fixed.text(number, fields::SlotKey);
        const auto week = cellsOf.find(utf8Trimmed(key.substr(0, ClassCodeWidth)));
        const int slot = slotOfKey(key);
        if (week == cellsOf.end() || slot < 1 || isBlank(fixed.text(number, fields::Course)))
            continue;
        const std::string& cell = week->second[static_cast<std::size_t>(slot)];
        if (textEqual(courseOfClassCell(cell), fixed.text(number, fields::Course)) &&
            textEqual(teacherOfClassCell(cell), fixed.text(number, fields::SlotTeacher)))
            inPlace[{week->first, slot}] = cell;
    }
    return inPlace;
}

// No teacher in two classes at one slot; the teacher timetables hold exactly the lessons of the class
// timetables, under the names they held before; every slot record holds the cell of its slot.
void expectTablesAgree(ProgramFolder& folder, const std::set<std::string>& teacherNamesBefore) {
    std::map<std::pair<std::string, int>, std::string> teacherCells;
    const std::vector<ClassRecord> records = classRecords(folder);
    for (const ClassRecord& record : records)
        for (int slot = 1; slot <= SlotsPerWeek; ++slot) {
            const std::string& cell = record.cells[static_cast<std::size_t>(slot)];
            const std::string teacher = utf8FromGbk(teacherOfClassCell(cell));
            if (teacher.empty())
                continue;
            const bool first =
                teacherCells
                    .emplace(std::pair{teacher, slot},
                             utf8Trimmed(teacherCell(courseOfClassCell(cell), gbk(record.code))))
                    .second;
            EXPECT_TRUE(first) << teacher << " twice at slot " << slot;
        }
    std::set<std::string> names;
    std::map<std::pair<std::string, int>, std::string> shown;
    for (const TeacherWeek& week : teacherWeeksOf(folder.table(tables::TeacherTimetables))) {
        names.insert(utf8Trimmed(week.name));
        for (int slot = 1; slot <= SlotsPerWeek; ++slot)
            if (!isBlank(week.cells[static_cast<std::size_t>(slot)]))
                shown[{utf8Trimmed(week.name), slot}] =
                    utf8Trimmed(week.cells[static_cast<std::size_t>(slot)]);
    }
    EXPECT_EQ(shown, teacherCells);
    EXPECT_EQ(names, teacherNamesBefore);

    std::map<std::string, WeekCells> cellsOf;
    for (const ClassRecord& record : records)
        cellsOf.try_emplace(record.code, record.cells);
    const Table& slotTable = folder.table(tables::SlotTable);
    for (int number = 1; number <= slotTable.recordCount(); ++number) {
        const std::string key = slotTable.text(number, fields::SlotKey);
        const std::string& cell =
            cellsOf.at(utf8Trimmed(key.substr(0, ClassCodeWidth)))[static_cast<std::size_t>(slotOfKey(key))];
        EXPECT_EQ(slotTable.text(number, fields::Course), courseOfClassCell(cell)) << key;
        EXPECT_TRUE(textEqual(slotTable.text(number, fields::SlotTeacher), teacherOfClassCell(cell))) << key;
        EXPECT_EQ(isBlank(slotTable.text(number, fields::SlotTaken)), isBlank(cell)) << key;
    }
}

std::set<std::string> teacherNames(ProgramFolder& folder) {
    std::set<std::string> names;
    for (const TeacherWeek& week : teacherWeeksOf(folder.table(tables::TeacherTimetables)))
        names.insert(utf8Trimmed(week.name));
    return names;
}

// What an office does between the generation and the improvement: a few hand swaps in random classes,
// now and then into a slot past the class's week, and now and then a teacher replaced by a new one.
void changeByHand(ProgramFolder& folder, const RandomSchool& school, std::mt19937& engine) {
    const Between between = betweenOf(engine);
    const int classCount = folder.table(tables::ClassTimetables).recordCount();
    for (int swap = between(0, 6); swap > 0; --swap) {
        const int record = between(1, classCount);
        const int total = school.totals.at(
            utf8Trimmed(folder.table(tables::ClassTimetables).text(record, fields::ClassCode)));
        const int last = between(0, 5) == 0 ? SlotsPerWeek : total;
        swapInTimetables(folder, record, between(1, total), between(1, last));
    }
    if (between(0, 2) == 0) {
        const std::vector<PlanCourse>& planned = school.courses.begin()->second;
        const std::string teacher = planned[static_cast<std::size_t>(between(0, planned.size() - 1))].teacher;
        if (!teacher.empty()) {
            appendRows(folder.table(tables::TeacherRegister),
                       {{{fields::TeacherNumber, "1"}, {fields::TeacherName, teacher}}});
            const int record = folder.table(tables::TeacherRegister).recordCount();
            replaceTeacher(folder, checkNewTeacherName(folder, record, gbk("接任老师")), record);
        }
    }
    folder.closeAll();
}

TEST(ImprovementPropertyTest, RandomSchoolsKeepEveryRuleAndMeetTheSpreadAimWherePinsAllow) {
    constexpr unsigned Schools = 30;
    int improved = 0;
    for (unsigned seed = 1; seed <= Schools; ++seed) {
        SCOPED_TRACE(seed);
        const bool heavy = seed % 2 == 0;
        const RandomSchool school = randomSchool(seed, heavy);
        const auto temp = initialisedSchool(school, seed);
        ProgramFolder& folder = temp->folder();
        if (seed % 3 == 0) {
            pinAcrossTheSchool(folder, school, seed);
            keepFixedLessons(folder);
        }
        if (!generateTimetables(folder))
            continue;
        folder.closeAll();
        std::mt19937 engine(seed);
        changeByHand(folder, school, engine);
        const std::vector<ClassRecord> before = classRecords(folder);
        const auto fixedBefore = fixedLessonsInPlace(folder);
        const std::set<std::string> namesBefore = teacherNames(folder);
        const std::map<std::string, std::set<int>> weekSlots = slotsOfClasses(folder);
        folder.closeAll();

        const ImprovementReport report = improveTimetable(folder);
        folder.closeAll();

        improved += report.changed ? 1 : 0;
        const std::vector<ClassRecord> after = classRecords(folder);
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t record = 0; record < after.size(); ++record) {
            EXPECT_EQ(after[record].code, before[record].code);
            EXPECT_EQ(lessonsOf(after[record].cells), lessonsOf(before[record].cells)) << before[record].code;
            // A lesson moves only between the slots of its class's week.
            for (int slot = 1; slot <= SlotsPerWeek; ++slot) {
                const bool moved = after[record].cells[static_cast<std::size_t>(slot)] !=
                                   before[record].cells[static_cast<std::size_t>(slot)];
                EXPECT_TRUE(!moved || weekSlots.at(before[record].code).count(slot))
                    << before[record].code << " " << slot;
            }
        }
        for (const auto& [where, cell] : fixedBefore)
            EXPECT_EQ(fixedLessonsInPlace(folder).count(where), 1u) << where.first << " " << where.second;
        expectTablesAgree(folder, namesBefore);

        // The report tells the figures and the courses as the tables show them, and only the pins hold a
        // course back.
        std::set<std::pair<std::string, std::string>> reported;
        for (const UnspreadCourse& course : report.unspread) {
            reported.insert({utf8FromGbk(course.className), utf8FromGbk(course.course)});
            EXPECT_TRUE(course.heldByFixedLessonsOrWeek)
                << utf8FromGbk(course.className) << " " << utf8FromGbk(course.course);
        }
        EXPECT_EQ(reported, coursesOffTheirAim(folder));
        EXPECT_EQ(report.after.gaps, teacherGaps(folder));
        if (!report.changed) {
            EXPECT_EQ(report.after, report.before);
        }
    }
    // The test means nothing unless most schools were generated and improved.
    EXPECT_GE(improved, static_cast<int>(Schools) * 2 / 3);
}

// The seed comes from the tables: the same tables give the same timetable, and a timetable the improvement
// leaves meeting both aims comes back from a second run unchanged, not a byte written.
TEST(ImprovementPropertyTest, SameTablesGiveTheSameTimetableAndAMetAimChangesNothing) {
    int compared = 0;
    for (unsigned seed = 1; compared < 3 && seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        const RandomSchool school = randomSchool(seed, false);
        const auto first = initialisedSchool(school, seed);
        const auto second = initialisedSchool(school, seed);
        ASSERT_TRUE(generateTimetables(first->folder()));
        ASSERT_TRUE(generateTimetables(second->folder()));
        const ImprovementReport report = improveTimetable(first->folder());
        improveTimetable(second->folder());
        EXPECT_TRUE(report.changed);
        EXPECT_EQ(classWeeks(first->folder()), classWeeks(second->folder()));
        // Now and then kept lessons repeat a course on a day, or the teachers' lessons leave a gap.
        if (report.after.repeats > 0 || report.after.gaps > 0)
            continue;
        ++compared;
        first->folder().closeAll();
        std::map<std::string, QByteArray> files;
        for (const char* name : {tables::ClassTimetables, tables::TeacherTimetables, tables::SlotTable})
            files[name] = fileBytesOf(first->folder().tablePath(name));

        const ImprovementReport again = improveTimetable(first->folder());
        first->folder().closeAll();

        EXPECT_FALSE(again.changed);
        EXPECT_EQ(again.before, report.after);
        for (const auto& [name, bytes] : files)
            EXPECT_EQ(fileBytesOf(first->folder().tablePath(name)), bytes) << name;
    }
    EXPECT_EQ(compared, 3);
}

} // namespace
} // namespace tavrin::test
