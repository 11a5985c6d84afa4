#include "construction/generation.h"
#include "generation_fixture.h"

#include "data/table_names.h"
#include "data/week_grid.h"
#include "dbf/gbk_text.h"
#include "dbf/table.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tavrin::test {
namespace {

// A week whose cells are blank except the listed ones.
Week weekWith(const std::vector<std::pair<std::vector<int>, std::string>>& cells) {
    Week week(SlotsPerWeek + 1);
    for (const auto& [numbers, cell] : cells)
        for (int slot : numbers)
            week[static_cast<std::size_t>(slot)] = cell;
    return week;
}

std::vector<int> range(int first, int last) {
    std::vector<int> numbers;
    for (int slot = first; slot <= last; ++slot)
        numbers.push_back(slot);
    return numbers;
}

// One school shows every rule of the two assemblies: class timetables in the stored order of pcjh with
// blank slots above the weekly total and where a slot stayed free, a pinned lesson without teacher, a class
// of pcjh without slot records, a class of the slot table missing from pcjh; teacher timetables in GBK name
// order with one blank record for the lessons without teacher.
TEST(TimetableAssemblyTest, ClassAndTeacherTimetablesOfASchool) {
    const auto school = TempFolder::withPermanentTables();
    ProgramFolder& folder = school->folder();
    writeClasses(folder, {{"0102", "一(2)班"}, {"0101", "一(1)班"}, {"0103", "一(3)班"}});
    writeLoad(folder, {{"0101", "语文", 9, "张三"},
                       {"0101", "数学", 9, "张三"},
                       {"0101", "外语", 9, "张三"},
                       {"0101", "体育", 8, "张三"},
                       {"0102", "数学", 3, "李四"},
                       {"0102", "班会", 1, ""},
                       {"0104", "美术", 1, "王五"}});
    writeSlots(folder, {{"0101", slotsUpTo(35)}, {"0102", slotsUpTo(6)}, {"0104", {2, 1}}});
    pin(folder, "0102", 6, "体育", "");

    ASSERT_TRUE(generateTimetables(folder));

    const Table& classes = folder.table(tables::ClassTimetables);
    ASSERT_EQ(classes.recordCount(), 3);
    EXPECT_EQ(utf8Trimmed(classes.text(1, fields::ClassCode)), "0102");
    EXPECT_EQ(utf8Trimmed(classes.text(1, fields::ClassName)), "一(2)班");
    EXPECT_EQ(weekOf(classes, 1), weekWith({{{1, 2, 3}, "数学  李四"}, {{4}, "班会"}, {{6}, "体育"}}));
    EXPECT_EQ(utf8Trimmed(classes.text(2, fields::ClassCode)), "0101");
    EXPECT_EQ(weekOf(classes, 2), weekWith({{range(1, 9), "语文  张三"},
                                            {range(10, 18), "数学  张三"},
                                            {range(19, 27), "外语  张三"},
                                            {range(28, 35), "体育  张三"}}));
    EXPECT_EQ(classes.text(2, slotFieldName(35)), gbk("体育  张三    "));
    EXPECT_EQ(weekOf(classes, 3), weekWith({}));

    const Table& teachers = folder.table(tables::TeacherTimetables);
    std::vector<std::string> names;
    for (int number = 1; number <= teachers.recordCount(); ++number)
        names.push_back(utf8Trimmed(teachers.text(number, fields::TeacherName)));
    EXPECT_EQ(names, (std::vector<std::string>{"", "李四", "王五", "张三"}));
    EXPECT_EQ(weekOf(teachers, 1), weekWith({}));
    EXPECT_EQ(weekOf(teachers, 2), weekWith({{{1, 2, 3}, "数学  0102"}}));
    EXPECT_EQ(weekOf(teachers, 3), weekWith({{{2}, "美术  0104"}}));
    EXPECT_EQ(weekOf(teachers, 4), weekWith({{range(1, 9), "语文  0101"},
                                             {range(10, 18), "数学  0101"},
                                             {range(19, 27), "外语  0101"},
                                             {range(28, 35), "体育  0101"}}));

    // The slot table is left in slot-key order.
    const Table& slotTable = folder.table(tables::SlotTable);
    std::vector<std::string> keys;
    for (int number = 1; number <= slotTable.recordCount(); ++number)
        keys.push_back(slotTable.text(number, fields::SlotKey));
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    EXPECT_EQ(keys.front(), "010101");
    EXPECT_EQ(keys.back(), "010402");
}

// Pins and kept lessons that take all of a teacher's periods leave no load record of that teacher; the
// teacher still gets a timetable with those lessons, in name order with the others.
TEST(TimetableAssemblyTest, TeachersWhosePeriodsWereAllPinnedOrKeptStillGetTheirWeek) {
    const auto school = TempFolder::withPermanentTables();
    ProgramFolder& folder = school->folder();
    writeClasses(folder, {{"0101", "一(1)班"}});
    writeLoad(folder, {{"0101", "语文", 2, "张三"}, {"0101", "数学", 1, "李四"}});
    writeSlots(folder, {{"0101", slotsUpTo(4)}});
    pin(folder, "0101", 3, "体育", "王五"); // pinned: its load record went with its last period
    appendRows(folder.table(tables::KeptFixedLessons), {takenSlot("0101", 1, "数学", "李四")});

    ASSERT_TRUE(generateTimetables(folder));

    EXPECT_EQ(folder.table(tables::LoadList).recordCount(), 1) << "only 张三 is left to place";
    const Table& teachers = folder.table(tables::TeacherTimetables);
    std::vector<std::string> names;
    for (int number = 1; number <= teachers.recordCount(); ++number)
        names.push_back(utf8Trimmed(teachers.text(number, fields::TeacherName)));
    EXPECT_EQ(names, (std::vector<std::string>{"李四", "王五", "张三"}));
    EXPECT_EQ(weekOf(teachers, 1), weekWith({{{1}, "数学  0101"}}));
    EXPECT_EQ(weekOf(teachers, 2), weekWith({{{3}, "体育  0101"}}));
    EXPECT_EQ(weekOf(teachers, 3), weekWith({{{2, 4}, "语文  0101"}}));
}

} // namespace
} // namespace tavrin::test
