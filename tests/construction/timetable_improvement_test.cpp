/*
 * Runs improveTimetable on generated timetables of class 0101 and checks both its report and the
 * tables it leaves. A fixture gives each test its own temporary folder; a timetable is generated
 * there with some lessons kept in fixed slots, improved, and read back as a week of cell texts.
 * The first test follows one timetable from crowded to spread out. The second runs a list of cases
 * in which certain lessons have to stay put, each in a new folder.
 */
#include "construction/timetable_improvement.h"

#include "adjust/timetable_swap.h"
#include "improvement_fixture.h"

#include "data/table_names.h"
#include "data/week_grid.h"
#include "dbf/gbk_text.h"
#include "dbf/table.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavrin::test {
namespace {

class TimetableImprovementTest : public ::testing::Test {
  protected:
    // The order of these two members matters: folder is bound to what temp points to, so temp has
    // to be built first. Once a test assigns a new TempFolder to temp, folder and week() refer to
    // the destroyed one, which is why the test of several cases works through a reference of its
    // own.
    std::unique_ptr<TempFolder> temp = TempFolder::withPermanentTables();
    ProgramFolder& folder = temp->folder();

    // The week of 0101 as "course  teacher" texts.
    Week week() { return classWeeks(folder).at("0101"); }
};

// Every course meets on both days and no more than ⌈k/2⌉ times on one; the 外语 kept in slot 5 stays there,
// and the class keeps its lessons.
TEST_F(TimetableImprovementTest, SpreadsEveryCourseOverTheWeekAndLeavesTheFixedLessonInItsSlot) {
    generateTwoDayTimetable(folder, twoDayLoad(), {takenSlot("0101", 5, "外语", "王五")});
    const Week before = week();
    // Makes sure there is something to improve: the two 语文 lessons start out side by side on the
    // first day.
    ASSERT_EQ(before[1], "语文  张三");
    ASSERT_EQ(before[2], "语文  张三");

    const ImprovementReport report = improveTimetable(folder);

    EXPECT_TRUE(report.changed);
    EXPECT_EQ(report.before, (TimetableFigures{4, 2, 4, 7, 0, 3}));
    EXPECT_EQ(report.after, (TimetableFigures{0, 0, 0, 5, 0, 3}));
    EXPECT_TRUE(report.unspread.empty());
    const Week after = week();
    EXPECT_EQ(after[5], "外语  王五");
    std::map<std::string, std::array<int, 2>> byDay;
    // The days have seven slots, so (slot - 1) / 7 gives 0 for slots 1 to 7 and 1 for slots 8 to
    // 14. The counts per cell text add up to 14, so a lesson lost, doubled or changed would show
    // here as well.
    for (int slot = 1; slot <= 14; ++slot)
        ++byDay[after[static_cast<std::size_t>(slot)]][static_cast<std::size_t>((slot - 1) / 7)];
    EXPECT_EQ(byDay, (std::map<std::string, std::array<int, 2>>{
                         {"语文  张三", {1, 1}}, {"数学  李四", {1, 1}}, {"外语  王五", {5, 5}}}));
    for (int slot = 15; slot <= SlotsPerWeek; ++slot)
        EXPECT_EQ(after[static_cast<std::size_t>(slot)], "");
}

// What the improvement may not move stays where it stands, and the courses it holds there are named.
TEST_F(TimetableImprovementTest, LessonsItMayNotMoveStayAndTheCoursesTheyHoldBackAreNamed) {
    struct Case {
        const char* name;
        std::vector<Lesson> load;
        std::vector<FixtureRow> kept;
        std::function<void(ProgramFolder&)> byHand;
        std::map<int, std::string> staying; // slot and "course  teacher"
        std::vector<UnspreadCourse> unspread;
    };
    const std::vector<Case> cases = {
        // With two slots to spare, every other course can meet on both days.
        {"two fixed lessons of one course on a day",
         {{"0101", "体育", 2, "赵六"},
          {"0101", "语文", 4, "张三"},
          {"0101", "数学", 4, "李四"},
          {"0101", "外语", 2, "王五"}},
         {takenSlot("0101", 1, "体育", "赵六"), takenSlot("0101", 2, "体育", "赵六")},
         nullptr,
         {{1, "体育  赵六"}, {2, "体育  赵六"}},
         {{gbk("一(1)班"), gbk("体育"), true}}},
        {"a lesson swapped by hand past the week of the class",
         twoDayLoad(),
         {},
         [](ProgramFolder& folder) { ASSERT_NE(swapInTimetables(folder, 1, 14, 20), SwapRule::Refused); },
         {{20, "外语  王五"}},
         {}},
        {"a teacher in two classes at once",
         twoDayLoad(),
         {},
         [](ProgramFolder& folder) {
             Table& classes = folder.table(tables::ClassTimetables);
             const int second = classes.appendBlank();
             classes.setText(second, fields::ClassCode, "0102");
             classes.setText(second, fields::ClassName, gbk("一(2)班"));
             classes.setText(second, slotFieldName(1), classCell(gbk("语文"), gbk("张三")));
         },
         {{1, "语文  张三"}},
         {}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        temp = TempFolder::withPermanentTables();
        ProgramFolder& fresh = temp->folder();
        generateTwoDayTimetable(fresh, each.load, each.kept);
        // The first case has no step by hand; its nullptr makes an empty std::function, and
        // calling that would throw.
        if (each.byHand)
            each.byHand(fresh);
        // Closing the tables makes the improvement start from what the files hold, including the
        // edits made by hand.
        fresh.closeAll();

        const ImprovementReport report = improveTimetable(fresh);

        EXPECT_TRUE(report.changed);
        const Week after = classWeeks(fresh).at("0101");
        for (const auto& [slot, lesson] : each.staying)
            EXPECT_EQ(after[static_cast<std::size_t>(slot)], lesson) << slot;
        EXPECT_EQ(report.unspread, each.unspread);
        // One repeat remains for each course named as unspread: 1 in the first case, where 体育 is
        // held in slots 1 and 2, and 0 in the other two.
        EXPECT_EQ(report.after.repeats, static_cast<int>(each.unspread.size()));
    }
}

} // namespace
} // namespace tavrin::test
