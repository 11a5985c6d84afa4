#include "construction/generation.h"
#include "generation_fixture.h"

#include "data/table_names.h"
#include "dbf/gbk_text.h"
#include "dbf/table.h"

#include <gtest/gtest.h>

namespace tavrin::test {
namespace {

using Slots = std::vector<int>;

class PlacementTest : public ::testing::Test {
  protected:
    ProgramFolder& folder() { return school_->folder(); }

    // The deletion marks of the load list, record by record.
    std::vector<bool> handledMarks() {
        std::vector<bool> marks;
        const Table& load = folder().table(tables::LoadList);
        for (int number = 1; number <= load.recordCount(); ++number)
            marks.push_back(load.isDeleted(number));
        return marks;
    }
    std::string markOf(const std::string& classCode, int slot) {
        const Table& table = folder().table(tables::SlotTable);
        return table.text(table.seek(fields::SlotKey, slotKey(classCode, slot)), fields::SlotTaken);
    }

    std::unique_ptr<TempFolder> school_ = TempFolder::withPermanentTables();
};

// A teacher with five periods in each of two classes: the second class skips the five slot numbers taken in
// the first; those blocks are free again for the next teacher.
TEST_F(PlacementTest, SecondClassOfATeacherSkipsTheSlotsTakenInTheFirst) {
    writeLoad(folder(),
              {{"0101", "语文", 5, "张三"}, {"0102", "语文", 5, "张三"}, {"0102", "数学", 3, "李四"}});
    writeSlots(folder(),
               {{"0101", {7, 3, 9, 1, 5, 2, 4, 6, 8, 10}}, {"0102", {3, 1, 10, 9, 2, 7, 5, 8, 4, 6}}});

    ASSERT_TRUE(generateTimetables(folder()));
    EXPECT_EQ(slotsOf(folder(), "0101", "张三"), (Slots{1, 3, 5, 7, 9}));
    EXPECT_EQ(slotsOf(folder(), "0102", "张三"), (Slots{2, 4, 6, 8, 10}));
    EXPECT_EQ(slotsOf(folder(), "0102", "李四"), (Slots{1, 3, 9})); // the released blocks, first in order
    EXPECT_EQ(busyList(folder()), (Slots{3, 1, 9}));
    EXPECT_EQ(markOf("0101", 2), " ");
    EXPECT_EQ(handledMarks(), (std::vector<bool>{false, false, false}));
}

TEST_F(PlacementTest, ThirdClassSkipsTheSlotsOfBothEarlierClasses) {
    writeLoad(folder(),
              {{"0101", "语文", 2, "张三"}, {"0102", "语文", 2, "张三"}, {"0103", "语文", 2, "张三"}});
    writeSlots(folder(),
               {{"0101", {1, 2, 3, 4, 5, 6}}, {"0102", {2, 3, 1, 4, 5, 6}}, {"0103", {4, 1, 3, 5, 2, 6}}});

    ASSERT_TRUE(generateTimetables(folder()));
    EXPECT_EQ(slotsOf(folder(), "0101", "张三"), (Slots{1, 2}));
    EXPECT_EQ(slotsOf(folder(), "0102", "张三"), (Slots{3, 4}));
    EXPECT_EQ(slotsOf(folder(), "0103", "张三"), (Slots{5, 6}));
    EXPECT_EQ(busyList(folder()), (Slots{1, 2, 3, 4, 5, 6}));
}

// Lessons without a teacher are one teacher with an empty name: they never share a slot number either.
TEST_F(PlacementTest, LessonsWithoutTeacherAreOneGroup) {
    writeLoad(folder(), {{"0101", "班会", 2, ""}, {"0102", "班会", 2, ""}});
    writeSlots(folder(), {{"0101", slotsUpTo(4)}, {"0102", slotsUpTo(4)}});

    ASSERT_TRUE(generateTimetables(folder()));
    EXPECT_EQ(slotsOf(folder(), "0101", ""), (Slots{1, 2}));
    EXPECT_EQ(slotsOf(folder(), "0102", ""), (Slots{3, 4}));
}

// The second teacher's second class runs out of slots: the run stops there. Lessons placed so far and the
// failing class's blocks stay, the teachers handled keep their marks, no timetable is made.
TEST_F(PlacementTest, ClassOutOfSlotsStopsTheRunAndLeavesItsState) {
    writeLoad(folder(), {{"0101", "语文", 1, "王五"},
                         {"0102", "语文", 1, "王五"},
                         {"0101", "数学", 2, "李四"},
                         {"0102", "数学", 3, "李四"},
                         {"0101", "外语", 1, "张三"}});
    writeSlots(folder(), {{"0101", slotsUpTo(4)}, {"0102", slotsUpTo(4)}});

    EXPECT_FALSE(generateTimetables(folder()));
    EXPECT_EQ(slotsOf(folder(), "0101", "王五"), (Slots{1}));
    EXPECT_EQ(slotsOf(folder(), "0102", "王五"), (Slots{2}));
    EXPECT_EQ(slotsOf(folder(), "0101", "李四"), (Slots{2, 3}));
    EXPECT_EQ(slotsOf(folder(), "0102", "李四"), (Slots{1, 4}));
    EXPECT_EQ(markOf("0102", 3), "*"); // the block made for the failing class
    EXPECT_EQ(markOf("0101", 4), " ");
    EXPECT_EQ(handledMarks(), (std::vector<bool>{true, true, true, true, false}));
    EXPECT_EQ(busyList(folder()), (Slots{2, 3, 1, 4}));
    EXPECT_EQ(folder().table(tables::ClassTimetables).recordCount(), 0);
    EXPECT_EQ(folder().table(tables::TeacherTimetables).recordCount(), 0);
    // The slot table keeps its stored order.
    EXPECT_EQ(folder().table(tables::SlotTable).text(1, fields::SlotKey), "010101");
    EXPECT_EQ(generationRefusal(folder()), GenerationRefusal::FailedRunLeft);
}

// A teacher's pinned lesson counts in the teacher's other classes, the first one too.
TEST_F(PlacementTest, PlacedLessonAvoidsTheTeachersPinnedSlotInAnotherClass) {
    writeLoad(folder(), {{"0101", "语文", 2, "张三"}, {"0102", "语文", 1, "张三"}});
    writeSlots(folder(), {{"0101", slotsUpTo(3)}, {"0102", slotsUpTo(4)}});
    pin(folder(), "0102", 1, "语文", "张三");

    ASSERT_TRUE(generateTimetables(folder()));
    EXPECT_EQ(slotsOf(folder(), "0101", "张三"), (Slots{2, 3}));
    EXPECT_EQ(slotsOf(folder(), "0102", "张三"), (Slots{1, 4}));
}

// Kept fixed lessons go back into free slots and take their periods off the load list; one on a pinned
// slot, one of a course the class no longer has to place and one for a missing slot are not merged and are
// told. The kept copy of the pin itself finds its lesson there and is no loss.
TEST_F(PlacementTest, KeptLessonsTakeTheirPeriodsOffTheLoadList) {
    writeClasses(folder(), {{"0101", "一(1)班"}});
    writeLoad(folder(), {{"0101", "语文", 2, "张三"}, {"0101", "数学", 1, "李四"}});
    writeSlots(folder(), {{"0101", slotsUpTo(4)}});
    pin(folder(), "0101", 4, "数学", "李四");
    appendRows(folder().table(tables::KeptFixedLessons),
               {takenSlot("0101", 2, "语文", "张三"), takenSlot("0101", 4, "数学", "李四"),
                takenSlot("0101", 4, "语文", "张三"), takenSlot("0101", 3, "体育", "王五"),
                takenSlot("0101", 1, "数学", "李四"), takenSlot("0101", 9, "语文", "张三")});

    GenerationReport report;
    ASSERT_TRUE(generateTimetables(folder(), &report));
    const std::vector<RefusedPin> told = {
        {"0101", 4, gbk("语文"), gbk("张三"), RefusedPin::Reason::SlotTaken},
        {"0101", 3, gbk("体育"), gbk("王五"), RefusedPin::Reason::NoPeriodLeft},
        {"0101", 9, gbk("语文"), gbk("张三"), RefusedPin::Reason::NoSlot}};
    EXPECT_EQ(report.keptNotMerged, told);
    const Week week = classWeeks(folder()).at("0101");
    EXPECT_EQ(week[1], "数学  李四");
    EXPECT_EQ(week[2], "语文  张三");
    EXPECT_EQ(week[3], "语文  张三");
    EXPECT_EQ(week[4], "数学  李四");
    const Table& load = folder().table(tables::LoadList);
    ASSERT_EQ(load.recordCount(), 1); // 数学 used up by the kept lesson
    EXPECT_EQ(load.number(1, fields::Periods), 1);
    EXPECT_EQ(load.number(1, fields::ClassTotal), 1);
}

// A kept lesson is given the teacher the load list names now; where that teacher already teaches another
// class in the slot (a pin, or a kept lesson merged before), it is not kept and its period is placed.
TEST_F(PlacementTest, KeptLessonWhoseTeacherTeachesAnotherClassThenIsNotKept) {
    writeClasses(folder(), {{"0101", "一(1)班"}, {"0102", "一(2)班"}, {"0103", "一(3)班"}});
    writeLoad(folder(), {{"0101", "体育", 1, "赵强"},
                         {"0102", "体育", 1, "赵强"},
                         {"0103", "体育", 1, "赵强"},
                         {"0103", "语文", 1, "王芳"}});
    writeSlots(folder(), {{"0101", slotsUpTo(2)}, {"0102", slotsUpTo(2)}, {"0103", {1, 3, 2}}});
    // Kept when 0102's and 0103's 体育 had other teachers: all in slot 1.
    appendRows(folder().table(tables::KeptFixedLessons),
               {takenSlot("0101", 1, "体育", "赵强"), takenSlot("0102", 1, "体育", "孙丽"),
                takenSlot("0103", 1, "体育", "周伟")});

    GenerationReport report;
    ASSERT_TRUE(generateTimetables(folder(), &report));
    const std::vector<RefusedPin> told = {
        {"0102", 1, gbk("体育"), gbk("赵强"), RefusedPin::Reason::TeacherBusy},
        {"0103", 1, gbk("体育"), gbk("赵强"), RefusedPin::Reason::TeacherBusy}};
    EXPECT_EQ(report.keptNotMerged, told);
    EXPECT_EQ(slotsOf(folder(), "0101", "赵强"), (Slots{1}));
    EXPECT_EQ(slotsOf(folder(), "0102", "赵强"), (Slots{2}));
    EXPECT_EQ(slotsOf(folder(), "0103", "赵强"), (Slots{3}));
    EXPECT_EQ(slotsOf(folder(), "0103", "王芳"), (Slots{1}));
    const Week teacher = teacherWeeks(folder()).at("赵强");
    EXPECT_EQ(teacher[1], "体育  0101");
    EXPECT_EQ(teacher[2], "体育  0102");
    EXPECT_EQ(teacher[3], "体育  0103");
}

// Kept lessons that fill every slot: nothing is left to place and the timetable is the merged one. When the
// load list still holds a period, there is no slot for it and the run fails.
TEST_F(PlacementTest, KeptLessonsThatFillEverySlot) {
    for (int planned : {2, 3}) {
        SCOPED_TRACE(planned);
        school_ = TempFolder::withPermanentTables();
        writeClasses(folder(), {{"0101", "一(1)班"}});
        writeLoad(folder(), {{"0101", "语文", planned, "张三"}});
        writeSlots(folder(), {{"0101", slotsUpTo(2)}});
        appendRows(folder().table(tables::KeptFixedLessons),
                   {takenSlot("0101", 1, "语文", "张三"), takenSlot("0101", 2, "语文", "张三")});

        EXPECT_EQ(generateTimetables(folder()), planned == 2);
        EXPECT_EQ(slotsOf(folder(), "0101", "张三"), (Slots{1, 2}));
        EXPECT_EQ(folder().table(tables::ClassTimetables).recordCount(), planned == 2 ? 1 : 0);
        EXPECT_EQ(folder().table(tables::LoadList).recordCount(), planned == 2 ? 0 : 1);
    }
}

TEST_F(PlacementTest, RefusesARunThatWouldPlaceOverAnEarlierOne) {
    EXPECT_EQ(generationRefusal(folder()), GenerationRefusal::NotInitialised);

    writeLoad(folder(), {{"0101", "语文", 2, "张三"}});
    writeSlots(folder(), {{"0101", slotsUpTo(3)}});
    EXPECT_EQ(generationRefusal(folder()), GenerationRefusal::None);
    ASSERT_TRUE(generateTimetables(folder()));
    // One slot is still free, but the timetables of this initialisation are made.
    EXPECT_EQ(generationRefusal(folder()), GenerationRefusal::AlreadyGenerated);

    folder().table(tables::ClassTimetables).empty();
    folder().table(tables::TeacherTimetables).empty();
    pin(folder(), "0101", 3, "体育", "");
    EXPECT_EQ(generationRefusal(folder()), GenerationRefusal::NoFreeSlot);
}

} // namespace
} // namespace tavrin::test
