/*
 * Tests the functions behind the fixed lessons directly on the tables: the grade and course lists,
 * pinning with its refusals and recount, keeping the pins, and their way through initialisation
 * and generation. Most tests plan a few classes through the fixture, call pinFixedLessons for a
 * range and a grid of cells, then compare the outcome with the slot table and the load list. The
 * last two start from the period plan instead, let initialisation make the other tables, and
 * follow the order pin, keep, generate. Names are written here in UTF-8 and turned into GBK on
 * their way into the tables and ranges.
 */
#include "construction/fixed_lesson_courses.h"
#include "construction/fixed_lessons.h"
#include "construction/generation.h"
#include "construction/grade_list.h"
#include "construction/initialisation.h"
#include "construction/kept_fixed_lessons.h"
#include "construction/random_source.h"
#include "data/catalogue.h"
#include "data/table_names.h"
#include "tests/construction/fixed_lessons_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

namespace tavrin {
namespace {

using test::PlannedClass;
using Kind = FixedLessonRange::Kind;

// Drops trailing blanks before converting, so that text read from a table field compares equal to
// a plain literal.
std::vector<std::string> utf8(const std::vector<std::string>& gbkTexts) {
    std::vector<std::string> texts;
    for (const std::string& text : gbkTexts)
        texts.push_back(utf8FromGbk(trimRight(text)));
    return texts;
}

// The whole school needs no code or name, so both stay empty.
FixedLessonRange wholeSchool() {
    return {Kind::WholeSchool, {}};
}
// A grade's code is the first two digits of its classes' codes, so "11" covers 1101 and 1102. The
// name goes in as GBK, the form the tables use.
FixedLessonRange grade(const std::string& code, const std::string& name) {
    return {Kind::Grade, {code, gbk(name)}};
}
// A single class is given by its full code; the course list test shows that the code finds it even
// when the name no longer fits.
FixedLessonRange oneClass(const std::string& code, const std::string& name) {
    return {Kind::Class, {code, gbk(name)}};
}

// Cells filled from "slot -> course" (UTF-8).
FixedLessonCells cells(const std::map<int, std::string>& filled) {
    // Slots count from 1 and the grid from 0, so slot 9 fills index 8. Slot 0 would turn into a
    // huge index, so callers must pass slots from 1 up. Slots not named stay empty and ask for no
    // pin.
    FixedLessonCells grid;
    for (const auto& [slot, course] : filled)
        grid[static_cast<std::size_t>(slot - 1)] = gbk(course);
    return grid;
}

// Gives each test a temporary folder of its own, so nothing pinned or kept in one test reaches
// another.
class FixedLessonsTest : public ::testing::Test {
  protected:
    // Must stay declared before folder, which is a reference into the object it owns. Replacing
    // temp ends that object and leaves folder dangling, so a test that does so has to take a new
    // reference.
    std::unique_ptr<test::TempFolder> temp = test::TempFolder::withPermanentTables();
    ProgramFolder& folder = temp->folder();

    void plan(const std::vector<PlannedClass>& classes) { test::addPlannedClasses(folder, classes); }
};

// The classes are entered out of code order and 2102 before 2101, so the ascending grades and the
// choice of the first class by code cannot come from the order of entry.
TEST_F(FixedLessonsTest, GradeListHoldsTheFirstClassOfEveryGradeWithGradeCodeAndName) {
    plan({{"2102", "初一(2)班", 5, {}},
          {"1102", "一(2)班", 5, {}},
          {"3110", "高一(10)班", 5, {}},
          {"2101", "初一(1)班", 5, {}},
          {"2301", "初三(1)班", 5, {}}});

    const std::vector<CodeAndName> grades = rebuildGradeList(folder);

    const std::vector<CodeAndName> expected = {
        {"11", gbk("小一")}, {"21", gbk("初一")}, {"23", gbk("初三")}, {"31", gbk("高一")}};
    EXPECT_EQ(grades, expected);
    const Table& pc1 = folder.table(tables::GradeList);
    ASSERT_EQ(pc1.recordCount(), 4);
    EXPECT_EQ(pc1.text(2, fields::Stage), folder.table(tables::ClassPlan).text(4, fields::Stage))
        << "the first class of the grade";
    EXPECT_EQ(utf8FromGbk(trimRight(pc1.text(4, fields::ClassName))), "高一");
    // 1102 is the lowest code although it was entered second; 小一 has no 1101 here.
    EXPECT_EQ(classesInCodeOrder(folder).front(), (CodeAndName{"1102", gbk("一(2)班")}));
    EXPECT_EQ(folder.table(tables::ClassPlan).recordCount(), 5)
        << "the class list itself is left as it stands";
}

// The course list is what the classes of the range have in common: one class without a course
// removes it for the whole range. 数学 is missing in 1102 and 体育 in the other two, which leaves 语文
// and 班会 for the school.
TEST_F(FixedLessonsTest, CourseListHoldsWhatEveryClassOfTheRangeIsTaught) {
    plan({{"1101",
           "一(1)班",
           30,
           {{"k02", "语文", 6, "王芳"}, {"k03", "数学", 5, "李明"}, {"k39", "班会", 1, ""}}},
          {"1102",
           "一(2)班",
           30,
           {{"k02", "语文", 6, "王芳"}, {"k10", "体育", 2, "赵强"}, {"k39", "班会", 1, ""}}},
          {"2101",
           "初一(1)班",
           30,
           {{"k02", "语文", 5, "孙丽"}, {"k03", "数学", 5, "周伟"}, {"k39", "班会", 1, ""}}}});

    // The last cases fix the edges: a class or grade without a plan and a grade not chosen all
    // give an empty list and no error, and a renamed class is still found because the code
    // decides.
    const struct {
        const char* what;
        FixedLessonRange range;
        std::vector<std::string> courses;
    } cases[] = {
        {"whole school: 数学 and 体育 are missing somewhere", wholeSchool(), {"语文", "班会"}},
        {"grade 小一: 数学 missing in 一(2)班", grade("11", "小一"), {"语文", "班会"}},
        {"grade 初一", grade("21", "初一"), {"语文", "数学", "班会"}},
        {"one class, in plan field order", oneClass("1102", "一(2)班"), {"语文", "体育", "班会"}},
        {"a class the plan does not hold", oneClass("1103", "一(3)班"), {}},
        {"a class renamed by hand since its plan was made: found by its code", oneClass("1102", "实验班"),
         {"语文", "体育", "班会"}},
        {"a grade the plan does not hold", grade("31", "高一"), {}},
        {"grade range, no grade chosen", grade("", ""), {}},
    };
    // All cases share one folder, so each build finds the list of the case before it in the table;
    // rows left over from that would show in the comparison of the stored list.
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        // The returned list and the stored one are compared separately, as a caller may use
        // either.
        EXPECT_EQ(utf8(buildFixedLessonCourses(folder, each.range)), each.courses);
        std::vector<std::string> stored;
        const Table& list = folder.table(tables::FixedLessonCourses);
        for (int number = 1; number <= list.recordCount(); ++number)
            stored.push_back(list.text(number, fields::CourseName));
        EXPECT_EQ(utf8(stored), each.courses) << "pckbz1 is emptied and refilled";
    }
}

// 一(1)班 has 2 periods of 语文 for three cells: slots 3 and 5 use them up and slot 9 is refused.
// 一(2)班 has 4, fills all three and keeps 1. That makes 2 + 3 = 5 pins.
TEST_F(FixedLessonsTest, CellsAreServedInAscendingSlotsUntilAClassRunsOutOfPeriods) {
    plan({{"1101", "一(1)班", 30, {{"k02", "语文", 2, "王芳"}, {"k03", "数学", 5, "李明"}}},
          {"1102", "一(2)班", 30, {{"k02", "语文", 4, "张华"}, {"k03", "数学", 5, "刘洋"}}}});

    const PinOutcome outcome =
        pinFixedLessons(folder, grade("11", "小一"), cells({{9, "语文"}, {3, "语文"}, {5, "语文"}}));

    EXPECT_EQ(outcome.pinned, 5);
    // The refusal carries no teacher: the load record that named 王芳 went with the last period, so
    // at slot 9 there is nothing left to read the name from.
    const std::vector<RefusedPin> refused = {{"1101", 9, gbk("语文"), "", RefusedPin::Reason::NoPeriodLeft}};
    EXPECT_EQ(outcome.refused, refused) << "the cell 一(1)班 ran out of periods for is told";
    EXPECT_EQ(test::slotLesson(folder, "1101", 3), "语文/王芳");
    EXPECT_EQ(test::slotLesson(folder, "1101", 5), "语文/王芳");
    EXPECT_EQ(test::slotLesson(folder, "1101", 9), "") << "一(1)班 has no 语文 left for the third cell";
    for (int slot : {3, 5, 9})
        EXPECT_EQ(test::slotLesson(folder, "1102", slot), "语文/张华");

    // The last period pinned takes the load record away and the class total follows the periods left.
    EXPECT_EQ(test::periodsLeft(folder, "1101", "语文"), -1);
    // The used-up record has to be gone and not merely marked as deleted, since the screen takes
    // such a mark in the load list for a failed generation and refuses to open.
    EXPECT_EQ(folder.table(tables::LoadList).count([](const Record& r) { return r.deleted(); }), 0);
    // Only 数学 with its 5 periods is left, in one record, so the total falls from the planned 30 to
    // 5.
    EXPECT_EQ(test::classTotals(folder, "1101"), std::vector<int>{5});
    EXPECT_EQ(test::periodsLeft(folder, "1102", "语文"), 1);
    // 1 period of 语文 and 5 of 数学 make 6, and both load records of the class carry that total.
    EXPECT_EQ(test::classTotals(folder, "1102"), (std::vector<int>{6, 6}));
}

// Separates a refused pin from a cell that does not concern a class. 1101 has slot 2 taken, which
// is told. Its week ends at slot 35, so slot 40 does not exist for it, and 1103 is not taught 语文;
// both are passed over silently. In all three cases the class keeps its periods.
TEST_F(FixedLessonsTest, ClassesAreSkippedWithoutConsumingWhereTheyCannotTakeThePin) {
    plan({{"1101", "一(1)班", 35, {{"k02", "语文", 6, "王芳"}, {"k03", "数学", 5, "李明"}}},
          {"1102", "一(2)班", 42, {{"k02", "语文", 6, "张华"}, {"k03", "数学", 5, "刘洋"}}},
          {"1103", "一(3)班", 42, {{"k03", "数学", 5, "陈静"}}}});
    // 一(1)班 already has a lesson in slot 2: a pin over it would leave 数学's period counted nowhere.
    Table& slotTable = folder.table(tables::SlotTable);
    // The lesson is written straight into the slot table, so the load list still counts all 5
    // periods of 数学 afterwards.
    const int taken = slotTable.seek(fields::SlotKey, slotKey("1101", 2));
    slotTable.setText(taken, fields::Course, gbk("数学"));
    slotTable.setText(taken, fields::SlotTeacher, gbk("李明"));
    // The star is what marks a slot as taken; course and teacher alone would still read as a free
    // slot.
    slotTable.setText(taken, fields::SlotTaken, "*");

    const PinOutcome outcome = pinFixedLessons(folder, wholeSchool(), cells({{2, "语文"}, {40, "语文"}}));

    EXPECT_EQ(test::slotLesson(folder, "1101", 2), "数学/李明") << "the lesson that stood there stays";
    EXPECT_EQ(test::slotLesson(folder, "1102", 2), "语文/张华");
    EXPECT_EQ(test::slotLesson(folder, "1101", 40), "-") << "slot 40 lies above 35 periods";
    EXPECT_EQ(test::slotLesson(folder, "1102", 40), "语文/张华");
    EXPECT_EQ(test::slotLesson(folder, "1103", 2), "") << "一(3)班 is not taught 语文";
    EXPECT_EQ(test::periodsLeft(folder, "1101", "语文"), 6);
    EXPECT_EQ(test::periodsLeft(folder, "1101", "数学"), 5);
    // Slots 2 and 40 were both pinned, so 6 periods become 4.
    EXPECT_EQ(test::periodsLeft(folder, "1102", "语文"), 4);
    const std::vector<RefusedPin> refused = {
        {"1101", 2, gbk("语文"), gbk("王芳"), RefusedPin::Reason::SlotTaken}};
    EXPECT_EQ(outcome.refused, refused) << "only the taken slot is told; the others are no pins at all";
}

// 王芳 teaches 语文 in 1101 and 1102, and 李明 teaches 数学 in 1101 and 1103. Classes are served by code,
// so 1101 gets the slot both want and the later class is refused without losing a period.
TEST_F(FixedLessonsTest, ANamedTeacherIsNeverPinnedIntoTwoClassesAtOnce) {
    plan({{"1101",
           "一(1)班",
           30,
           {{"k02", "语文", 6, "王芳"}, {"k03", "数学", 5, "李明"}, {"k39", "班会", 1, ""}}},
          {"1102",
           "一(2)班",
           30,
           {{"k02", "语文", 6, "王芳"}, {"k03", "数学", 5, "刘洋"}, {"k39", "班会", 1, ""}}},
          {"1103", "一(3)班", 30, {{"k02", "语文", 6, "张华"}, {"k03", "数学", 5, "李明"}}}});

    const PinOutcome byGrade =
        pinFixedLessons(folder, grade("11", "小一"), cells({{1, "语文"}, {2, "班会"}}));
    // An earlier pin of 李明 in 一(1)班 holds slot 4 against his class 一(3)班.
    pinFixedLessons(folder, oneClass("1101", "一(1)班"), cells({{4, "数学"}}));
    // The range holds 1103 alone, yet the pin is refused because of a lesson in 1101: a teacher's
    // other lessons are looked up across the slot table and not just within the range.
    const PinOutcome byClass = pinFixedLessons(folder, oneClass("1103", "一(3)班"), cells({{4, "数学"}}));

    EXPECT_EQ(test::slotLesson(folder, "1101", 1), "语文/王芳");
    EXPECT_EQ(test::slotLesson(folder, "1102", 1), "") << "王芳 stands in 一(1)班 then";
    EXPECT_EQ(test::slotLesson(folder, "1103", 1), "语文/张华");
    EXPECT_EQ(test::periodsLeft(folder, "1102", "语文"), 6);
    // An empty teacher is no teacher, so two classes with 班会 in the same slot are no clash. 1103
    // has no 班会 and is left out of the refusals.
    EXPECT_EQ(test::slotLesson(folder, "1101", 2), "班会/") << "lessons without a teacher go to every class";
    EXPECT_EQ(test::slotLesson(folder, "1102", 2), "班会/");
    EXPECT_EQ(test::slotLesson(folder, "1101", 4), "数学/李明");
    EXPECT_EQ(test::slotLesson(folder, "1103", 4), "");
    EXPECT_EQ(test::periodsLeft(folder, "1103", "数学"), 5);
    // Builds a list of exactly one refusal, so the comparisons below also fail when anything else
    // was refused.
    const auto busy = [](const char* code, int slot, const char* course, const char* teacher) {
        return std::vector<RefusedPin>{
            {code, slot, gbk(course), gbk(teacher), RefusedPin::Reason::TeacherBusy}};
    };
    EXPECT_EQ(byGrade.refused, busy("1102", 1, "语文", "王芳"));
    EXPECT_EQ(byClass.refused, busy("1103", 4, "数学", "李明"));
}

// Nothing is pinned, but the recount still runs over the classes the range recounts: none for a grade not
// chosen, every class for the class range.
TEST_F(FixedLessonsTest, AGradeOrClassRangeWithNothingChosenPinsNothingButStillRecounts) {
    // The expected totals have two entries because 1101 has two load records, each carrying the
    // class total.
    struct Case {
        FixedLessonRange range;
        std::vector<int> totalsAfter;
    };
    for (const Case& each : {Case{grade("", ""), {32, 32}}, Case{oneClass("", ""), {11, 11}}}) {
        SCOPED_TRACE(each.range.kind == Kind::Grade ? "grade" : "class");
        // Each case gets a fresh folder, since the recount of one would otherwise show in the
        // next. The fixture's own folder reference is dead after this line, so the code below goes
        // through school.
        temp = test::TempFolder::withPermanentTables();
        ProgramFolder& school = temp->folder();
        // 课时总数 still the weekly total (32) above the periods (11): a recount shows.
        test::addPlannedClasses(
            school, {{"1101", "一(1)班", 32, {{"k02", "语文", 6, "王芳"}, {"k03", "数学", 5, "李明"}}}});
        // An empty outcome means no pin made and none refused, although a cell was filled.
        EXPECT_EQ(pinFixedLessons(school, each.range, cells({{1, "语文"}})), PinOutcome{});
        EXPECT_EQ(test::slotLesson(school, "1101", 1), "");
        // The unchosen grade recounts no class and leaves 32; the class range recounts 1101 to 6 +
        // 5 = 11.
        EXPECT_EQ(test::classTotals(school, "1101"), each.totalsAfter);
    }
}

// One pin takes 1101 from 6 periods to 5, and the recount stores 5 as its total. 2101 lies outside
// the grade and keeps the planned 32 until a class range comes.
TEST_F(FixedLessonsTest, RecountCoversTheGradeOrEveryClass) {
    plan({{"1101", "一(1)班", 32, {{"k02", "语文", 6, "王芳"}}},
          {"2101", "初一(1)班", 32, {{"k02", "语文", 6, "孙丽"}}}});

    pinFixedLessons(folder, grade("11", "小一"), cells({{1, "语文"}}));
    EXPECT_EQ(test::classTotals(folder, "1101"), std::vector<int>{5});
    EXPECT_EQ(test::classTotals(folder, "2101"), std::vector<int>{32}) << "another grade is not recounted";

    // No cell is filled, so nothing is pinned and the change of 2101 from 32 to 6 comes from the
    // recount alone.
    pinFixedLessons(folder, oneClass("1101", "一(1)班"), cells({}));
    EXPECT_EQ(test::classTotals(folder, "2101"), std::vector<int>{6}) << "a class range recounts every class";
}

// Pinning more after an initialisation that kept the fixed lessons: the lessons kept before stay, except
// where a lesson stands now in their class and slot.
TEST_F(FixedLessonsTest, KeepingAddsEveryTakenSlotRecordToTheLessonsKeptBefore) {
    plan({{"1101", "一(1)班", 30, {{"k02", "语文", 6, "王芳"}}},
          {"1102", "一(2)班", 30, {{"k02", "语文", 6, "张华"}}}});
    // Three lessons kept before, one for each fate: 210107 belongs to a class outside the plan and
    // stays, 110107 gives way to the 语文 pinned in that slot below, and 110220 stays because slot
    // 20 of 1102 is still free.
    test::appendRows(folder.table(tables::KeptFixedLessons), {{{fields::SlotClassCode, "2101"},
                                                               {fields::SlotKey, "210107"},
                                                               {fields::Course, "数学"},
                                                               {fields::SlotTaken, "*"}},
                                                              {{fields::SlotClassCode, "1101"},
                                                               {fields::SlotKey, "110107"},
                                                               {fields::Course, "数学"},
                                                               {fields::SlotTeacher, "李明"},
                                                               {fields::SlotTaken, "*"}},
                                                              {{fields::SlotClassCode, "1102"},
                                                               {fields::SlotKey, "110220"},
                                                               {fields::Course, "外语"},
                                                               {fields::SlotTeacher, "周伟"},
                                                               {fields::SlotTaken, "*"}}});
    pinFixedLessons(folder, wholeSchool(), cells({{7, "语文"}, {12, "语文"}}));

    keepFixedLessons(folder);

    const Table& kept = folder.table(tables::KeptFixedLessons);
    std::vector<std::string> lessons;
    for (int number = 1; number <= kept.recordCount(); ++number) {
        // The mark has to come along into the kept table, for the lessons kept before as for those
        // added now.
        EXPECT_EQ(kept.text(number, fields::SlotTaken), "*");
        lessons.push_back(kept.text(number, fields::SlotKey) + " " +
                          utf8FromGbk(trimRight(kept.text(number, fields::Course))) + "/" +
                          utf8FromGbk(trimRight(kept.text(number, fields::SlotTeacher))));
    }
    // Sorted because only the set of kept lessons matters here, not the order of the records. Two
    // slots in two classes give four new lessons, and two of the old ones make six.
    std::sort(lessons.begin(), lessons.end());
    EXPECT_EQ(lessons, (std::vector<std::string>{"110107 语文/王芳", "110112 语文/王芳", "110207 语文/张华",
                                                 "110212 语文/张华", "110220 外语/周伟", "210107 数学/"}));
}

// The class timetable of a class as "course/teacher" per slot (UTF-8, "" for a free slot).
std::vector<std::string> timetableOf(ProgramFolder& folder, const std::string& classCode) {
    // Reads the class timetables that generation writes, not the slot table, so it is of use only
    // after a successful run. One cell holds course and teacher together, and the helpers take
    // them apart.
    const Table& timetables = folder.table(tables::ClassTimetables);
    const int number = timetables.seek(fields::ClassCode, classCode);
    std::vector<std::string> cells;
    // Goes through the whole week whatever the class's weekly total, so index slot - 1 is valid
    // for any slot of the week.
    for (int slot = 1; slot <= SlotsPerWeek; ++slot) {
        const std::string cell = timetables.text(number, slotFieldName(slot));
        // A blank cell is answered before it is split, so a free slot gives "" and not a lone "/".
        cells.push_back(isBlank(cell) ? std::string()
                                      : utf8FromGbk(trimRight(courseOfClassCell(cell))) + "/" +
                                            utf8FromGbk(teacherOfClassCell(cell)));
    }
    return cells;
}

// Follows the pins from the slot table through generation, a new initialisation and a second
// generation, and makes the same checks after each generation. Each class plans 4 + 4 + 2 + 1 = 11
// periods in a week of 12, so one slot stays free.
TEST_F(FixedLessonsTest, PinsSurviveGenerationAndANewInitialisationThatKeepsThem) {
    // Planned through the period plan alone: initialisation makes the load list and the slot table.
    const auto planRow = [](const char* code, const char* name, const char* chinese) {
        // 班会 gets periods but no teacher field, which makes it a lesson without a teacher.
        return test::FixtureRow{{fields::ClassCode, code},
                                {fields::ClassName, name},
                                {fields::WeeklyTotal, "12"},
                                {"k02", "4"},
                                {courseTeacherField("k02"), chinese},
                                {"k03", "4"},
                                {courseTeacherField("k03"), "李明"},
                                {"k10", "2"},
                                {courseTeacherField("k10"), "赵强"},
                                {"k39", "1"}};
    };
    test::appendRows(folder.table(tables::ClassPlan),
                     {{{fields::ClassCode, "1101"}, {fields::ClassName, "一(1)班"}},
                      {{fields::ClassCode, "1102"}, {fields::ClassName, "一(2)班"}}});
    test::appendRows(folder.table(tables::PeriodPlan),
                     {planRow("1101", "一(1)班", "王芳"), planRow("1102", "一(2)班", "张华")});
    RandomSource random(20240901);
    // The question about kept lessons must not come up on the first initialisation, as none exist
    // yet. The test fails if it does; the returned value is there only because the callback needs
    // one.
    const auto neverAsked = [] {
        ADD_FAILURE() << "no kept fixed lessons to ask about";
        return false;
    };
    ASSERT_EQ(initialiseTimetable(folder, random, neverAsked).kind, InitialisationOutcome::Kind::Done);

    // 班会 for the school on Monday first, 数学 on Monday second (李明 teaches both: only 一(1)班 gets it),
    // and 数学 for 一(2)班 alone on Monday third.
    pinFixedLessons(folder, wholeSchool(), cells({{1, "班会"}, {2, "数学"}}));
    pinFixedLessons(folder, oneClass("1102", "一(2)班"), cells({{3, "数学"}}));
    // The pins have to be kept before the new initialisation further down, which makes a new slot
    // table; what is kept here is how they come back.
    keepFixedLessons(folder);
    // Class and slot of each pin with the lesson expected there; the refused 数学 of 1102 in slot 2
    // is left out.
    const std::map<std::pair<std::string, int>, std::string> pins = {{{"1101", 1}, "班会/"},
                                                                     {{"1102", 1}, "班会/"},
                                                                     {{"1101", 2}, "数学/李明"},
                                                                     {{"1102", 3}, "数学/李明"}};

    // Checks three things in the finished timetables: each pin stands in its slot, no teacher is
    // in two classes at once, and each class has exactly its planned periods.
    const auto expectPinsKeptAndLoadPlaced = [&] {
        for (const auto& [at, lesson] : pins)
            EXPECT_EQ(timetableOf(folder, at.first)[static_cast<std::size_t>(at.second - 1)], lesson)
                << at.first << " slot " << at.second;
        std::map<std::string, int> lessons;
        // One set of teachers for each slot, shared by both classes, so that a name met in the
        // second class collides with the first.
        std::vector<std::set<std::string>> teachersOfSlot(SlotsPerWeek);
        for (const std::string code : {"1101", "1102"}) {
            const std::vector<std::string> week = timetableOf(folder, code);
            for (std::size_t slot = 0; slot < week.size(); ++slot) {
                if (week[slot].empty())
                    continue;
                // The key is the class code and the text before the slash, for example "1101 数学".
                ++lessons[code + " " + week[slot].substr(0, week[slot].find('/'))];
                const std::string teacher = week[slot].substr(week[slot].find('/') + 1);
                // insert gives false in second when the name is already in the slot's set. An
                // empty teacher is let through before that, or 班会 in slot 1 of both classes would
                // count as a clash.
                const bool firstInSlot = teacher.empty() || teachersOfSlot[slot].insert(teacher).second;
                EXPECT_TRUE(firstInSlot) << teacher << " twice in slot " << slot + 1;
            }
        }
        // The pinned lessons are part of these numbers: 数学 of 1101 is one pin and three placed by
        // generation. As whole maps are compared, a lesson too many or an unplanned course fails
        // as well.
        const std::map<std::string, int> planned = {{"1101 语文", 4}, {"1101 数学", 4}, {"1101 体育", 2},
                                                    {"1101 班会", 1}, {"1102 语文", 4}, {"1102 数学", 4},
                                                    {"1102 体育", 2}, {"1102 班会", 1}};
        EXPECT_EQ(lessons, planned);
    };
    GenerationReport report;
    ASSERT_TRUE(generateTimetables(folder, &report));
    // Each pin now exists twice, in the slot table and among the kept lessons. A kept lesson that
    // meets its own pin must not be reported as a taken slot or a busy teacher.
    EXPECT_TRUE(report.keptNotMerged.empty()) << "the kept copies of the pins find their pins in place";
    {
        // The inner block ends this label before the second round, so a failure there is not
        // reported as coming after pinning.
        SCOPED_TRACE("after pinning");
        expectPinsKeptAndLoadPlaced();
    }

    // A new initialisation keeps the pins when asked, and generation puts them back into the new slot table.
    const auto keep = [] { return false; };
    ASSERT_EQ(initialiseTimetable(folder, random, keep).kind, InitialisationOutcome::Kind::Done);
    // After the new initialisation nothing has been pinned again, so the pins found below can only
    // come from the kept lessons.
    ASSERT_TRUE(generateTimetables(folder));
    SCOPED_TRACE("after a new initialisation");
    expectPinsKeptAndLoadPlaced();
}

// 体育 pinned in slot 1 for the whole school and kept; then 1102's 体育 goes to 1101's teacher in the plan,
// and a new initialisation keeps the pins. The kept lesson of 1102 would put 赵强 into two classes at once:
// it is not kept, and its period is placed elsewhere.
TEST_F(FixedLessonsTest, AKeptPinWhoseClassNowHasATeacherBusyThenIsNotKept) {
    test::appendRows(folder.table(tables::ClassPlan),
                     {{{fields::ClassCode, "1101"}, {fields::ClassName, "一(1)班"}},
                      {{fields::ClassCode, "1102"}, {fields::ClassName, "一(2)班"}}});
    const auto planRow = [](const char* code, const char* name, const char* chinese, const char* sports) {
        return test::FixtureRow{{fields::ClassCode, code},
                                {fields::ClassName, name},
                                {fields::WeeklyTotal, "6"},
                                {"k02", "4"},
                                {courseTeacherField("k02"), chinese},
                                {"k10", "2"},
                                {courseTeacherField("k10"), sports}};
    };
    test::appendRows(folder.table(tables::PeriodPlan), {planRow("1101", "一(1)班", "王芳", "赵强"),
                                                        planRow("1102", "一(2)班", "张华", "孙丽")});
    RandomSource random(7);
    const auto keep = [] { return false; };
    ASSERT_EQ(initialiseTimetable(folder, random, keep).kind, InitialisationOutcome::Kind::Done);
    // At this point 1101 has 赵强 and 1102 has 孙丽 for 体育, so both classes get slot 1 and both pins
    // are kept.
    pinFixedLessons(folder, wholeSchool(), cells({{1, "体育"}}));
    keepFixedLessons(folder);
    Table& plan = folder.table(tables::PeriodPlan);
    // Record 2 is 1102, the second row appended above. The change comes after keeping, so the
    // lesson was kept while 孙丽 still taught it.
    plan.setText(2, courseTeacherField("k10"), gbk("赵强"));
    ASSERT_EQ(initialiseTimetable(folder, random, keep).kind, InitialisationOutcome::Kind::Done);

    GenerationReport report;
    ASSERT_TRUE(generateTimetables(folder, &report));

    // The report names 赵强, the teacher in the plan as it now stands, and not 孙丽, under whom the
    // lesson was pinned.
    const std::vector<RefusedPin> told = {
        {"1102", 1, gbk("体育"), gbk("赵强"), RefusedPin::Reason::TeacherBusy}};
    EXPECT_EQ(report.keptNotMerged, told);
    // 1101 keeps its pin; the clash costs only the class that comes later.
    EXPECT_EQ(timetableOf(folder, "1101")[0], "体育/赵强");
    EXPECT_NE(timetableOf(folder, "1102")[0], "体育/赵强");
    std::vector<std::string> week1102 = timetableOf(folder, "1102");
    // 赵强 has 2 periods in each class, 4 in a week of 6 slots, so both periods of 1102 still find a
    // place outside slot 1.
    EXPECT_EQ(std::count(week1102.begin(), week1102.end(), "体育/赵强"), 2) << "both periods placed";
}

} // namespace
} // namespace tavrin
