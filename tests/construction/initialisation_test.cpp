/*
 * Checks initialiseTimetable on temporary folders: the load lists and slot table it builds from
 * the plan, and the plans it refuses. The fixture passes in a seeded random source and a callback
 * that stands for the question about clearing the kept fixed lessons and counts how often it is
 * asked. Successful runs are checked by reading the tables back, refusals by the outcome's kind
 * and its list of classes or courses, and by comparing the table files before and after. Plan rows
 * and answerClear have to be set before initialise() runs.
 */
#include "construction/initialisation.h"
#include "construction/random_source.h"

#include "data/catalogue.h"
#include "data/program_folder.h"
#include "data/table_names.h"
#include "dbf/gbk_text.h"
#include "dbf/table.h"
#include "tests/construction/initialisation_fixture.h"
#include "tests/support/temp_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace tavrin {
namespace {

using test::fileBytes;
using test::FixtureRow;
using test::planRow;
using test::TempFolder;
using testing::ElementsAre;
using Kind = InitialisationOutcome::Kind;

// The blanks at the end of a stored text are cut before converting, so a blank field becomes an
// empty string.
std::string utf8(const std::string& gbkText) {
    return utf8FromGbk(trimRight(gbkText));
}

// "class course periods teacher total" per record, in stored order.
std::vector<std::string> loadRows(Table& table) {
    // Records are numbered from 1. A lesson without a teacher shows as two blanks in a row, as in
    // "1101 政治 1  20".
    std::vector<std::string> rows;
    for (int number = 1; number <= table.recordCount(); ++number)
        rows.push_back(utf8(table.text(number, fields::LoadClassCode)) + " " +
                       utf8(table.text(number, fields::Course)) + " " +
                       std::to_string(table.record(number).integer(fields::Periods)) + " " +
                       utf8(table.text(number, fields::TeacherName)) + " " +
                       std::to_string(table.record(number).integer(fields::ClassTotal)));
    return rows;
}

std::vector<std::string> slotKeys(Table& table) {
    std::vector<std::string> keys;
    for (int number = 1; number <= table.recordCount(); ++number)
        keys.push_back(utf8(table.text(number, fields::SlotKey)));
    return keys;
}

class InitialisationTest : public testing::Test {
  protected:
    std::unique_ptr<TempFolder> temp = TempFolder::withPermanentTables();
    ProgramFolder& folder = temp->folder();
    // The fixed seed makes the slot order the same on every run, so the check for an unsorted
    // order below cannot fail now and then by chance.
    RandomSource random{20240501};
    int questionsAsked = 0;
    bool answerClear = false;

    void plan(const std::vector<FixtureRow>& rows) {
        test::appendRows(folder.table(tables::PeriodPlan), rows);
        folder.closeAll();
    }
    void previousTimetable() { test::writePreviousTimetable(folder); }
    InitialisationOutcome initialise() {
        return initialiseTimetable(folder, random, [this] {
            ++questionsAsked;
            return answerClear;
        });
    }
    std::map<std::string, QByteArray> snapshot() { return test::initialisedTableFiles(folder); }
};

TEST_F(InitialisationTest, TeachersOfSeveralClassesComeFirstInPlanOrder) {
    // T1 and T3 teach in both classes, T2 and T4 in one each. So T3's 外语 (k04) moves ahead of the
    // 数学 (k03) of T2 and T4, and inside a group the records follow the class order of the plan.
    plan({planRow("2101", "初一(1)班", 30, {{"k02", 5, "T1"}, {"k03", 4, "T2"}, {"k04", 3, "T3"}}),
          planRow("2102", "初一(2)班", 31, {{"k02", 6, "T1"}, {"k03", 4, "T4"}, {"k04", 2, "T3"}})});

    EXPECT_EQ(initialise().kind, Kind::Done);

    EXPECT_THAT(loadRows(folder.table(tables::LoadList)),
                ElementsAre("2101 语文 5 T1 30", "2102 语文 6 T1 31", "2101 外语 3 T3 30",
                            "2102 外语 2 T3 31", "2101 数学 4 T2 30", "2102 数学 4 T4 31"));
    EXPECT_THAT(
        loadRows(folder.table(tables::SeveralClassLoads)),
        ElementsAre("2101 语文 5 T1 30", "2102 语文 6 T1 31", "2101 外语 3 T3 30", "2102 外语 2 T3 31"));
    EXPECT_THAT(loadRows(folder.table(tables::SingleClassLoads)),
                ElementsAre("2101 数学 4 T2 30", "2102 数学 4 T4 31"));
}

TEST_F(InitialisationTest, GroupsATeacherByNameAcrossCoursesAndTheLessonsWithoutTeacherAsOne) {
    // 王芳 teaches two courses in one class only; the lessons without a teacher lie in two classes.
    plan({planRow("1101", "一(1)班", 20,
                  {{"k01", 1, ""}, {"k02", 6, "王芳"}, {"k03", 5, "王芳"}, {"k10", 2, "赵刚"}}),
          planRow("1102", "一(2)班", 20,
                  {{"k01", 1, ""}, {"k02", 6, "李明"}, {"k10", 2, "赵刚"}, {"k11", 0, "孙丽"}})});

    EXPECT_EQ(initialise().kind, Kind::Done);

    // The empty teacher name forms one group over 1101 and 1102 and so stands among the teachers
    // of several classes, ahead of 赵刚 because k01 precedes k10. 王芳 has two records but one class
    // and comes after them. k11 with 0 periods gives no record.
    EXPECT_THAT(loadRows(folder.table(tables::LoadList)),
                ElementsAre("1101 政治 1  20", "1102 政治 1  20", "1101 体育 2 赵刚 20",
                            "1102 体育 2 赵刚 20", "1101 语文 6 王芳 20", "1101 数学 5 王芳 20",
                            "1102 语文 6 李明 20"));
}

TEST_F(InitialisationTest, SlotTableHoldsEachClassTotalInClassOrderAndRandomWithinTheClass) {
    // Stored out of class order; 2103 plans as many periods as its total, 2101 fewer, 2102 has a total of 0.
    plan({planRow("2103", "初一(3)班", 3, {{"k02", 3, "T1"}}), planRow("2102", "初一(2)班", 0, {}),
          planRow("2101", "初一(1)班", 12, {{"k03", 4, "T3"}})});

    EXPECT_EQ(initialise().kind, Kind::Done);

    Table& slotTable = folder.table(tables::SlotTable);
    // 12 slots for 2101 and 3 for 2103 make 15; the total of 0 gives 2102 none.
    ASSERT_EQ(slotTable.recordCount(), 15);
    std::map<std::string, std::set<std::string>> keysOfClass;
    double previous = -1;
    for (int number = 1; number <= slotTable.recordCount(); ++number) {
        const std::string classCode = utf8(slotTable.text(number, fields::SlotClassCode));
        const std::string key = utf8(slotTable.text(number, fields::SlotKey));
        EXPECT_EQ(key.substr(0, 4), classCode);
        EXPECT_EQ(number <= 12 ? "2101" : "2103", classCode) << number;
        const double pp = slotTable.number(number, fields::SlotRandom);
        EXPECT_GE(pp, 0);
        EXPECT_LT(pp, 1);
        // Record 13 is the first of 2103, where the ascending random numbers start anew, so it is
        // not compared with the last one of 2101.
        if (number != 13) {
            EXPECT_LE(previous, pp) << number;
        }
        previous = pp;
        EXPECT_TRUE(isBlank(slotTable.text(number, fields::Course)) &&
                    isBlank(slotTable.text(number, fields::SlotTeacher)) &&
                    isBlank(slotTable.text(number, fields::SlotTaken)));
        keysOfClass[classCode].insert(key);
    }
    EXPECT_EQ(keysOfClass["2103"], (std::set<std::string>{"210301", "210302", "210303"}));
    // The set is sorted, so its ends are the smallest and largest key: twelve different keys from
    // 210101 to 210112.
    EXPECT_EQ(keysOfClass["2101"].size(), 12u);
    EXPECT_EQ(*keysOfClass["2101"].begin(), "210101");
    EXPECT_EQ(*keysOfClass["2101"].rbegin(), "210112");
    // Random within the class: twelve slotTable in key order would be a one-in-479001600 draw.
    std::vector<std::string> firstClass = slotKeys(slotTable);
    firstClass.resize(12);
    EXPECT_FALSE(std::is_sorted(firstClass.begin(), firstClass.end()));
    // The load list keeps the stored order of the plan, 2103 before 2101, although the slot table
    // is sorted by class.
    EXPECT_THAT(loadRows(folder.table(tables::LoadList)),
                ElementsAre("2103 语文 3 T1 3", "2101 数学 4 T3 12"));
}

TEST_F(InitialisationTest, TheSameSeedGivesTheSameSlotOrderAndAnotherSeedAnother) {
    const std::vector<FixtureRow> school{planRow("2101", "初一(1)班", 30, {{"k02", 5, "T1"}}),
                                         planRow("2102", "初一(2)班", 30, {{"k02", 5, "T1"}})};
    // Every call builds a folder of its own, so the seed is the only thing that differs between
    // two orders.
    const auto orderWithSeed = [&](std::uint64_t seed) {
        auto other = TempFolder::withPermanentTables();
        test::appendRows(other->folder().table(tables::PeriodPlan), school);
        other->folder().closeAll();
        RandomSource seeded(seed);
        initialiseTimetable(other->folder(), seeded, [] { return false; });
        return slotKeys(other->folder().table(tables::SlotTable));
    };

    EXPECT_EQ(orderWithSeed(7), orderWithSeed(7));
    EXPECT_NE(orderWithSeed(7), orderWithSeed(8));
}

// The parameter is the answer given to the question: true clears the kept fixed lessons, false
// keeps them.
class KeptFixedLessonsTest : public InitialisationTest, public testing::WithParamInterface<bool> {};

TEST_P(KeptFixedLessonsTest, ReplacesThePreviousTimetableAndAsksWhetherToClearThem) {
    previousTimetable();
    plan({planRow("2101", "初一(1)班", 6, {{"k02", 5, "李明"}})});
    const QByteArray kept = fileBytes(folder.tablePath(tables::KeptFixedLessons));
    answerClear = GetParam();

    EXPECT_EQ(initialise().kind, Kind::Done);

    EXPECT_EQ(questionsAsked, 1);
    EXPECT_THAT(loadRows(folder.table(tables::LoadList)), ElementsAre("2101 语文 5 李明 6"));
    Table& slotTable = folder.table(tables::SlotTable);
    EXPECT_EQ(slotTable.recordCount(), 6);
    // The previous slot table had 210105 marked as taken with "*"; a mark found here would mean
    // that the old record survived.
    EXPECT_EQ(slotTable.count([](const Record& r) { return !isBlank(r.text(fields::SlotTaken)); }), 0);
    EXPECT_EQ(folder.table(tables::ClassTimetables).recordCount(), 0);
    EXPECT_EQ(folder.table(tables::TeacherTimetables).recordCount(), 0);
    if (answerClear) {
        EXPECT_EQ(folder.table(tables::KeptFixedLessons).recordCount(), 0);
    } else {
        folder.closeAll();
        EXPECT_EQ(fileBytes(folder.tablePath(tables::KeptFixedLessons)), kept);
    }
}

INSTANTIATE_TEST_SUITE_P(ClearOrKeep, KeptFixedLessonsTest, testing::Bool());

TEST_F(InitialisationTest, WithoutKeptFixedLessonsNothingIsAsked) {
    plan({planRow("2101", "初一(1)班", 6, {{"k02", 5, "李明"}})});
    EXPECT_EQ(initialise().kind, Kind::Done);
    EXPECT_EQ(questionsAsked, 0);
}

// With no plan record at all, NoPlan comes back before anything is written or asked. The next test
// gets the same kind after the tables have been rebuilt, so the kind alone does not tell whether
// the old timetable is still there.
TEST_F(InitialisationTest, AnEmptyPlanChangesNothing) {
    previousTimetable();
    const auto before = snapshot();

    EXPECT_EQ(initialise().kind, Kind::NoPlan);

    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(questionsAsked, 0);
}

TEST_F(InitialisationTest, APlanWithoutPeriodsStillRebuildsTheSlotTable) {
    previousTimetable();
    plan({planRow("2101", "初一(1)班", 4, {{"k02", 0, "李明"}}), planRow("2102", "初一(2)班", 0, {})});

    EXPECT_EQ(initialise().kind, Kind::NoPlan);

    EXPECT_EQ(folder.table(tables::LoadList).recordCount(), 0);
    // The old table held the one slot 210105; the four new ones come from the total of 4 for 2101,
    // and the total of 0 for 2102 adds none.
    EXPECT_THAT(slotKeys(folder.table(tables::SlotTable)).size(), 4u);
    EXPECT_EQ(folder.table(tables::ClassTimetables).recordCount(), 0);
    EXPECT_EQ(folder.table(tables::TeacherTimetables).recordCount(), 0);
    EXPECT_EQ(questionsAsked, 1);
}

TEST_F(InitialisationTest, RefusesATotalAboveTheWeekBeforeChangingAnything) {
    previousTimetable();
    // 49 is the largest total accepted: 2102 with 49 is not named, while 50 and 99 are. The class
    // without a name is still reported by its code.
    plan({planRow("2101", "初一(1)班", 50, {{"k02", 5, "T1"}}),
          planRow("2102", "初一(2)班", 49, {{"k02", 5, "T1"}}), planRow("2103", "", 99, {{"k02", 5, "T1"}})});
    const auto before = snapshot();

    const InitialisationOutcome outcome = initialise();

    EXPECT_EQ(outcome.kind, Kind::WeeklyTotalAboveWeek);
    EXPECT_THAT(outcome.classesAboveWeek,
                ElementsAre(PlanClass{"2101", gbk("初一(1)班")}, PlanClass{"2103", ""}));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(questionsAsked, 0);
}

TEST_F(InitialisationTest, RefusesAPlannedCourseWithoutANameBeforeChangingAnything) {
    previousTimetable();
    // k05 lost its name, k06's code is gone from the catalogue; k07 has no name but no periods either.
    Table& catalogue = folder.table(tables::CourseCatalogue);
    // Looks a code up in the catalogue as it stands at that moment. The edits are finished before
    // plan(), which closes the folder's tables, and the catalogue reference is not used after
    // that.
    const auto recordOf = [&](const char* code) {
        return catalogue.locate(
            [code](const Record& r) { return textEqual(r.text(fields::CourseCode), code); });
    };
    catalogue.setText(recordOf("k05"), fields::CourseName, "");
    catalogue.setText(recordOf("k06"), fields::CourseCode, "k99");
    catalogue.setText(recordOf("k07"), fields::CourseName, "");
    // A cell shows the first 4 bytes of a name: four blanks, or three and half a character, show nothing;
    // two blanks and a character show the character.
    catalogue.setText(recordOf("k08"), fields::CourseName, gbk("    历史"));
    catalogue.setText(recordOf("k09"), fields::CourseName, gbk("   地理"));
    catalogue.setText(recordOf("k10"), fields::CourseName, gbk("  体育"));
    plan({planRow("2101", "初一(1)班", 20, {{"k02", 5, "T1"}, {"k05", 2, "T2"}, {"k07", 0, ""}}),
          planRow("2102", "初一(2)班", 20, {{"k06", 2, "T3"}, {"k08", 1, "T4"}, {"k09", 1, "T5"}}),
          planRow("2103", "初一(3)班", 20, {{"k10", 2, "T6"}})});
    const auto before = snapshot();

    const InitialisationOutcome outcome = initialise();

    EXPECT_EQ(outcome.kind, Kind::CourseWithoutName);
    // One entry per class and course, in plan order, with the code in capitals although the plan
    // uses small letters. k07 is missing because it has 0 periods, k10 because 体 fills bytes 3 and
    // 4 of its name.
    EXPECT_THAT(outcome.namelessCourses, ElementsAre(NamelessCourse{{"2101", gbk("初一(1)班")}, "K05"},
                                                     NamelessCourse{{"2102", gbk("初一(2)班")}, "K06"},
                                                     NamelessCourse{{"2102", gbk("初一(2)班")}, "K08"},
                                                     NamelessCourse{{"2102", gbk("初一(2)班")}, "K09"}));
    EXPECT_EQ(snapshot(), before);
}

// A total below the sum of the periods leaves lessons without a slot, and every generation would fail.
TEST_F(InitialisationTest, RefusesATotalBelowThePeriodsBeforeChangingAnything) {
    previousTimetable();
    // 2101 plans 5 + 5 = 10 periods against a total of 9 and is refused; 2102 with 10 against 10
    // just fits. 2103 shows that a period without a teacher counts too, 1 against 0.
    plan({planRow("2101", "初一(1)班", 9, {{"k02", 5, "T1"}, {"k03", 5, "T2"}}),
          planRow("2102", "初一(2)班", 10, {{"k02", 5, "T1"}, {"k03", 5, "T2"}}),
          planRow("2103", "初一(3)班", 0, {{"k39", 1, ""}})});
    const auto before = snapshot();

    const InitialisationOutcome outcome = initialise();

    EXPECT_EQ(outcome.kind, Kind::WeeklyTotalBelowPeriods);
    EXPECT_THAT(outcome.classesBelowPeriods,
                ElementsAre(PlanClass{"2101", gbk("初一(1)班")}, PlanClass{"2103", gbk("初一(3)班")}));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(questionsAsked, 0);
}

// An installed plan may have wider number fields than the program writes; a number beyond an int reads as
// the largest int, so it is refused like any total or periods too large, never turned into a negative one.
TEST_F(InitialisationTest, NumbersBeyondAnIntInAWidePlanAreRefusedAsTooLarge) {
    // The numbers are kept as text because 3000000000 does not fit the int parameters of planRow,
    // which is also why the row of 2102 is written out field by field.
    struct Case {
        const char* what;
        std::string total;
        std::string periods;
        Kind refusal;
    };
    // Wrapped to 32 bits, 3000000000 would be -1294967296: such a total would pass the limit of
    // the week, and such periods would seem to fit into 30.
    for (const Case& each : {Case{"total", "3000000000", "5", Kind::WeeklyTotalAboveWeek},
                             Case{"periods", "30", "3000000000", Kind::WeeklyTotalBelowPeriods}}) {
        SCOPED_TRACE(each.what);
        // The fixture's folder still refers to the replaced one, so the loop works on wide and
        // calls initialiseTimetable directly instead of initialise().
        temp = TempFolder::withPermanentTables();
        ProgramFolder& wide = temp->folder();
        // A copy of the installed schema, its numeric fields widened to 12 so that a ten-digit
        // number is stored whole.
        TableSchema schema = wide.table(tables::PeriodPlan).schema();
        for (FieldDef& field : schema.fields)
            if (field.type == FieldType::Numeric)
                field.width = 12;
        // 2101 has a total of 0 and no courses, which breaks neither rule, so only 2102 may be
        // named.
        test::appendRows(wide.create(tables::PeriodPlan, schema), {planRow("2101", "初一(1)班", 0, {}),
                                                                   {{fields::ClassCode, "2102"},
                                                                    {fields::ClassName, "初一(2)班"},
                                                                    {fields::WeeklyTotal, each.total},
                                                                    {"k02", each.periods},
                                                                    {courseTeacherField("k02"), "T1"}}});
        wide.closeAll();

        const InitialisationOutcome outcome = initialiseTimetable(wide, random, [] { return false; });

        EXPECT_EQ(outcome.kind, each.refusal);
        const std::vector<PlanClass> named = {{"2102", gbk("初一(2)班")}};
        EXPECT_EQ(each.refusal == Kind::WeeklyTotalAboveWeek ? outcome.classesAboveWeek
                                                             : outcome.classesBelowPeriods,
                  named);
    }
}

} // namespace
} // namespace tavrin
