/*
 * Checks the swap rules on in-memory weeks, without any table file. Readable lessons are turned
 * into fixed-width GBK cells, swapCells changes the class week and the teacher weeks in place, and
 * the result is turned back into text for comparison. A rule table covers the pairings of taught,
 * teacherless and empty cells, and a second test covers slot numbers outside the week. The two
 * swapped slots are the same in every row of the table, so rows differ just in what stands there
 * and in what the teachers do elsewhere.
 */
#include "adjust/lesson_swap.h"
#include "tests/adjust/timetable_fixture.h"

#include "data/week_grid.h"
#include "dbf/gbk_text.h"

#include <gtest/gtest.h>

namespace tavrin::test {
namespace {

constexpr int Selected = 2; // 星期一第二节
constexpr int Target = 9;   // 星期二第二节

// One teacher's week in readable form: UTF-8 name and the occupied slots, with the class code as
// each lesson's partner. A teacher who is to be unknown to the swap simply gets no such record.
struct TeacherRecord {
    std::string name;
    LessonsBySlot lessons;
};

// Builds the weeks as the tables would hold them, in the order of the records given; entriesOf
// lists them in that same order, so expectations must follow it.
std::vector<TeacherWeek> teacherWeeks(const std::vector<TeacherRecord>& records) {
    std::vector<TeacherWeek> weeks;
    for (const TeacherRecord& record : records) {
        TeacherWeek week{fitToWidth(gbk(record.name), TeacherNameWidth), {}};
        // Slots count from 1, so element 0 is left as constructed. Free slots need blanks of full
        // cell width, which is how a free slot looks in a table field.
        for (int slot = 1; slot <= SlotsPerWeek; ++slot)
            week.cells[static_cast<std::size_t>(slot)] = std::string(TeacherCellWidth, ' ');
        for (const auto& [slot, lesson] : record.lessons)
            week.cells[static_cast<std::size_t>(slot)] = teacherCell(gbk(lesson.course), lesson.partner);
        weeks.push_back(std::move(week));
    }
    return weeks;
}

// Every entry as "record name:slot=course/class", in record and slot order.
std::vector<std::string> entriesOf(const std::vector<TeacherWeek>& weeks) {
    std::vector<std::string> entries;
    for (const TeacherWeek& week : weeks)
        for (int slot = 1; slot <= SlotsPerWeek; ++slot) {
            // Free slots give an empty text and are left out, so an expected list names just the
            // occupied slots and a leftover entry shows up as one too many.
            const std::string text = teacherLessonText(week.cells[static_cast<std::size_t>(slot)]);
            if (!text.empty())
                entries.push_back(utf8FromGbk(trimRight(week.name)) + ":" + std::to_string(slot) + "=" +
                                  text);
        }
    return entries;
}

// An empty lesson becomes a wholly blank cell. A lesson with a course but no teacher, such as 班会,
// still goes through classCell and so counts as occupied.
std::string cellOf(const Lesson& lesson) {
    if (lesson.course.empty() && lesson.partner.empty())
        return std::string(ClassCellWidth, ' ');
    return classCell(gbk(lesson.course), gbk(lesson.partner));
}

const Lesson Empty{};

// Each row: the selected cell (slot 2) and the target cell (slot 9) of class 2101, the teacher timetables,
// whether the swap is accepted and how, and what both cells and every teacher entry hold afterwards. A
// refused row expects everything as before.
TEST(LessonSwapTest, TheRuleTable) {
    // In the first row 王芳 goes from slot 2 to 9 and 李明 from 9 to 2; his lesson for 2102 at slot 3
    // doesn't clash, so both entries move and that one stays. Had it stood at slot 2, the swap
    // would be refused, as the third row shows.
    const struct {
        const char* what;
        Lesson selected;
        Lesson target;
        std::vector<TeacherRecord> teachers;
        // ExchangedEntries is for two lessons of one teacher: her own entry at the other slot
        // belongs to the same class and is no clash, so the two entries trade places. MovedEntries
        // is also the answer when there is no entry to move, as with two empty cells.
        SwapRule rule;
        // The three results default to empty so that refused rows can end with the rule; the loop
        // doesn't read them for such rows.
        std::string selectedAfter = {}; // "course/teacher" at slot 2 afterwards
        std::string targetAfter = {};   // at slot 9
        // The full list of all teachers' entries. It also shows that a teacherless lesson adds
        // nothing to the blank-named record, and that 王芳芳 being busy at slot 9 doesn't hold back
        // 王芳.
        std::vector<std::string> entriesAfter = {};
    } cases[] = {
        {"two teachers, each free at the other's slot",
         {"语文", "王芳"},
         {"数学", "李明"},
         {{"李明", {{Target, {"数学", "2101"}}, {3, {"数学", "2102"}}}},
          {"王芳", {{Selected, {"语文", "2101"}}}}},
         SwapRule::MovedEntries,
         "数学/李明",
         "语文/王芳",
         {"李明:2=数学/2101", "李明:3=数学/2102", "王芳:9=语文/2101"}},
        {"the selected teacher teaches another class at the target slot",
         {"语文", "王芳"},
         {"数学", "李明"},
         {{"李明", {{Target, {"数学", "2101"}}}},
          {"王芳", {{Selected, {"语文", "2101"}}, {Target, {"语文", "2102"}}}}},
         SwapRule::Refused},
        {"the target teacher teaches another class at the selected slot",
         {"语文", "王芳"},
         {"数学", "李明"},
         {{"李明", {{Target, {"数学", "2101"}}, {Selected, {"数学", "2102"}}}},
          {"王芳", {{Selected, {"语文", "2101"}}}}},
         SwapRule::Refused},
        {"two lessons of one teacher",
         {"语文", "王芳"},
         {"作文", "王芳"},
         {{"王芳", {{Selected, {"语文", "2101"}}, {Target, {"作文", "2101"}}}}},
         SwapRule::ExchangedEntries,
         "作文/王芳",
         "语文/王芳",
         {"王芳:2=作文/2101", "王芳:9=语文/2101"}},
        {"a lesson into an empty slot where its teacher is free",
         {"语文", "王芳"},
         Empty,
         {{"王芳", {{Selected, {"语文", "2101"}}, {5, {"语文", "2102"}}}}},
         SwapRule::MovedEntries,
         "",
         "语文/王芳",
         {"王芳:5=语文/2102", "王芳:9=语文/2101"}},
        {"a lesson into an empty slot where its teacher teaches another class",
         {"语文", "王芳"},
         Empty,
         {{"王芳", {{Selected, {"语文", "2101"}}, {Target, {"语文", "2102"}}}}},
         SwapRule::Refused},
        {"a lesson and a lesson without teacher",
         {"语文", "王芳"},
         {"班会", ""},
         {{"", {}}, {"王芳", {{Selected, {"语文", "2101"}}}}},
         SwapRule::MovedEntries,
         "班会/",
         "语文/王芳",
         {"王芳:9=语文/2101"}},
        {"an empty cell and a lesson whose teacher is free at the selected slot",
         Empty,
         {"数学", "李明"},
         {{"李明", {{Target, {"数学", "2101"}}}}},
         SwapRule::MovedEntries,
         "数学/李明",
         "",
         {"李明:2=数学/2101"}},
        {"an empty cell and a lesson whose teacher is busy at the selected slot",
         Empty,
         {"数学", "李明"},
         {{"李明", {{Target, {"数学", "2101"}}, {Selected, {"数学", "2103"}}}}},
         SwapRule::Refused},
        {"a lesson without teacher and a lesson whose teacher is free there",
         {"班会", ""},
         {"数学", "李明"},
         {{"", {}}, {"李明", {{Target, {"数学", "2101"}}}}},
         SwapRule::MovedEntries,
         "数学/李明",
         "班会/",
         {"李明:2=数学/2101"}},
        {"a lesson without teacher and a lesson whose teacher is busy there",
         {"班会", ""},
         {"数学", "李明"},
         {{"", {}}, {"李明", {{Target, {"数学", "2101"}}, {Selected, {"数学", "2102"}}}}},
         SwapRule::Refused},
        {"two empty cells",
         Empty,
         Empty,
         {{"王芳", {{4, {"语文", "2101"}}}}},
         SwapRule::MovedEntries,
         "",
         "",
         {"王芳:4=语文/2101"}},
        {"a lesson without teacher and an empty cell",
         {"班会", ""},
         Empty,
         {{"", {}}},
         SwapRule::MovedEntries,
         "",
         "班会/",
         {}},
        {"a teacher without record counts as free everywhere",
         {"体育", "赵强"},
         {"数学", "李明"},
         {{"李明", {{Target, {"数学", "2101"}}}}},
         SwapRule::MovedEntries,
         "数学/李明",
         "体育/赵强",
         {"李明:2=数学/2101"}},
        {"a name that only begins with the teacher's is another teacher",
         {"语文", "王芳"},
         Empty,
         {{"王芳芳", {{Target, {"语文", "2102"}}}}, {"王芳", {{Selected, {"语文", "2101"}}}}},
         SwapRule::MovedEntries,
         "",
         "语文/王芳",
         {"王芳芳:9=语文/2102", "王芳:9=语文/2101"}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        WeekCells classWeek;
        for (int slot = 1; slot <= SlotsPerWeek; ++slot)
            classWeek[static_cast<std::size_t>(slot)] = std::string(ClassCellWidth, ' ');
        classWeek[Selected] = cellOf(each.selected);
        classWeek[Target] = cellOf(each.target);
        // Both copies must be taken before the call, since swapCells works on the originals.
        const WeekCells classBefore = classWeek;
        std::vector<TeacherWeek> weeks = teacherWeeks(each.teachers);
        const std::vector<TeacherWeek> weeksBefore = weeks;

        EXPECT_EQ(swapCells(classWeek, weeks, Selected, Target), each.rule);
        if (each.rule == SwapRule::Refused) {
            EXPECT_EQ(classWeek, classBefore);
            EXPECT_EQ(weeks, weeksBefore);
            // A refused row has no expected texts, so the checks below would compare against empty
            // defaults.
            continue;
        }
        EXPECT_EQ(classLessonText(classWeek[Selected]), each.selectedAfter);
        EXPECT_EQ(classLessonText(classWeek[Target]), each.targetAfter);
        // A swap may touch two cells of the class week and no other.
        for (int slot = 1; slot <= SlotsPerWeek; ++slot) {
            if (slot != Selected && slot != Target) {
                EXPECT_EQ(classWeek[static_cast<std::size_t>(slot)],
                          classBefore[static_cast<std::size_t>(slot)]);
            }
        }
        EXPECT_EQ(entriesOf(weeks), each.entriesAfter);
    }
}

// Either slot alone being out of range is enough: 0 and -1 as the selected slot with a valid
// target, 50 as the target with a valid selection.
TEST(LessonSwapTest, SlotsOutsideTheWeekAreRefused) {
    // With no teacher weeks at all, no clash can be the cause of a refusal, which leaves the slot
    // numbers.
    WeekCells classWeek;
    std::vector<TeacherWeek> weeks;
    for (const auto& [selected, target] : {std::pair{0, 9}, {2, 50}, {-1, 1}})
        EXPECT_EQ(swapCells(classWeek, weeks, selected, target), SwapRule::Refused)
            << selected << " " << target;
}

} // namespace
} // namespace tavrin::test
