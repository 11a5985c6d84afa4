/*
 * Runs ki23 on small schools in temporary folders and checks the messages it shows and the tables
 * it leaves behind. A test first writes the load list and the free slots, closes the folder, puts
 * a ScriptedMessages in place and only then calls ki23, so that the messages of that call can be
 * compared. A finished run changes what the next call does, so the tests that loop over cases give
 * each round a folder of its own. The helpers in tests/construction/generation_fixture.h write the
 * schools and read the results back.
 */
#include "construction/generation_entry.h"

#include "data/program_folder.h"
#include "data/table_names.h"
#include "data/week_grid.h"
#include "dbf/table.h"
#include "tests/construction/generation_fixture.h"
#include "tests/construction/progress_screen_watch.h"
#include "tests/support/scripted_messages.h"
#include "tests/support/temp_folder.h"
#include "ui/entry_context.h"
#include "ui/message_box.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace tavrin {
namespace {

using test::ScriptedMessages;

// Expected in two situations: when a run fails, and when ki23 is called again after a failed run.
// In the first a second message follows, in the second this one stands alone.
const QString WrongData = QStringLiteral("数据有误，不能继续排课！\n\n请重新初始化数据！");
// Expected both after a successful run and when every slot is already taken; the two cases share
// one text.
const QString NothingToPlace = QStringLiteral("课表已经生成或库中无数据！\n\n请重新初始化数据！");

class GenerationEntryTest : public testing::Test {
  protected:
    std::unique_ptr<test::TempFolder> temp = test::TempFolder::withPermanentTables();
    // Bound to the folder that temp holds at construction, as is context below, so the declaration
    // order of these members matters. A test that assigns a new TempFolder to temp must use the
    // new folder and a new context from then on, since these two still refer to the old one.
    ProgramFolder& folder = temp->folder();
    QWidget mainWindow;
    ui::EntryContext context{&mainWindow, folder};

    // One class of three slots; a teacher with `periods` lessons in it.
    void school(int periods) {
        test::writeClasses(folder, {{"0101", "一(1)班"}});
        test::writeLoad(folder, {{"0101", "语文", periods, "张三"}});
        // The stored order 2, 3, 1 differs from the numeric order, so a result shows which of the
        // two the placement follows: two lessons land in slots 2 and 3, not in 1 and 2.
        test::writeSlots(folder, {{"0101", {2, 3, 1}}});
        folder.closeAll();
    }
};

TEST_F(GenerationEntryTest, SuccessBehindTheProgressScreenBuildsTheTimetables) {
    school(2);
    ScriptedMessages messages;
    // Must exist before ki23 is called, because the progress screen is shown during the call and
    // its texts are checked only afterwards.
    test::ProgressScreenWatch watch(QStringLiteral("ki23"));

    ki23(context);

    EXPECT_EQ(watch.seen, (QStringList{QStringLiteral("提示"), QStringLiteral("计算机正在生成新课表!"),
                                       QStringLiteral("请 等 待......")}));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("新课表自动生成完成！"));
    EXPECT_EQ(messages.last().title, QStringLiteral("提示"));
    EXPECT_EQ(messages.last().style, ui::StyleOkExclamation);
    // The run has to close its tables itself. This check comes before classWeeks, which opens
    // tables of the folder again.
    EXPECT_FALSE(folder.isOpen(tables::SlotTable));
    const test::Week week = test::classWeeks(folder).at("0101");
    EXPECT_EQ(week[2], "语文  张三");
    EXPECT_EQ(week[3], "语文  张三");
    // With two lessons for three slots, the slot stored last stays empty.
    EXPECT_EQ(week[1], "");
}

// Kept lessons the run could not put back are named with the outcome, the class by its name.
TEST_F(GenerationEntryTest, KeptLessonsNotPutBackAreNamedWithTheOutcome) {
    for (bool succeeds : {true, false}) {
        SCOPED_TRACE(succeeds);
        temp = test::TempFolder::withPermanentTables();
        ProgramFolder& fresh = temp->folder();
        ui::EntryContext freshContext{&mainWindow, fresh};
        test::writeClasses(fresh, {{"0101", "一(1)班"}});
        // Two lessons fit the three slots and four do not, so the same kept lesson is reported
        // once after a success and once after a failure.
        test::writeLoad(fresh, {{"0101", "语文", succeeds ? 2 : 4, "张三"}});
        test::writeSlots(fresh, {{"0101", {2, 3, 1}}});
        // Slot 10 is the third lesson of Tuesday, with seven slots to a day (7 + 3). The class
        // only has slots 1 to 3, so the kept lesson cannot go back and the text gives that as the
        // reason.
        test::appendRows(fresh.table(tables::KeptFixedLessons),
                         {test::takenSlot("0101", 10, "语文", "张三")});
        fresh.closeAll();
        ScriptedMessages messages;

        ki23(freshContext);

        // After a failure the notice of what the data make impossible follows.
        ASSERT_EQ(messages.shown().size(), succeeds ? 1u : 2u);
        // The first message is the one that carries the kept lessons, appended to the outcome;
        // after a failure the last message is the notice about the data.
        EXPECT_EQ(messages.shown().front().text, (succeeds ? QStringLiteral("新课表自动生成完成！") : WrongData) +
                                            QStringLiteral("\n\n以下保留的固定课时没有排入：\n"
                                                           "一(1)班 星期二第三节 语文：本班没有这一节"));
        EXPECT_EQ(messages.shown().front().title, succeeds ? QStringLiteral("提示") : QStringLiteral("警告"));
    }
}

// The failure, then a notice of what the data make impossible.
TEST_F(GenerationEntryTest, FailureIsReportedAndAskedToInitialiseAgain) {
    // Four lessons for three slots exceed both the class's count and the teacher's, so the notice
    // below has two lines, the class first.
    school(4);
    ScriptedMessages messages;

    ki23(context);

    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[0].text, WrongData);
    EXPECT_EQ(messages.shown()[0].title, QStringLiteral("警告"));
    EXPECT_EQ(messages.shown()[0].style, ui::StyleOkExclamation);
    EXPECT_EQ(messages.last().text, QStringLiteral("以下数据使全部课程无法排下：\n"
                                                   "一(1)班（0101）：要排4节课，可用的课时只有3节。\n"
                                                   "张三老师：要排4节课，所教班级可用的课时只有3节。\n\n"
                                                   "请在排课计划或固定课时中改正后，重新初始化新课表。"));
    EXPECT_EQ(messages.last().title, QStringLiteral("提示"));
    EXPECT_EQ(messages.last().style, ui::StyleOkExclamation);
    // A failed run leaves no class timetable behind, not even a partial one.
    EXPECT_EQ(folder.table(tables::ClassTimetables).recordCount(), 0);
}

// The second message names each kind of cause the counting finds, at most eight of them, or says that the
// loads are too tight when it finds none.
TEST_F(GenerationEntryTest, NoticeAfterAFailureSaysWhatCannotBePlaced) {
    struct Case {
        const char* name;
        std::vector<test::Lesson> load;
        std::vector<test::ClassSlots> slotOrders;
        std::vector<std::pair<std::string, int>>
            pins;     // class and slot of a pinned 体育 of the class's teacher
        QString list; // the causes named, or the whole text
    };
    std::vector<test::Lesson> tenTeachers;
    std::vector<test::ClassSlots> tenClasses;
    for (int index = 1; index <= 10; ++index) {
        // Gives the codes 0101 to 0110. Each class has two lessons and one slot, and each has a
        // teacher of its own, so ten classes and ten teachers are overfull: 20 causes, of which
        // eight are listed and 12 are counted in the last line.
        const std::string code = "01" + twoDigits(index);
        tenTeachers.push_back({code, "语文", 2, "老师" + std::to_string(index)});
        tenClasses.push_back({code, {1}});
    }
    // In "pins" 张三 has 2 + 1 = 3 lessons and the slots 1 to 3, but the pin in slot 3 leaves 2,
    // while both classes still fit. In "no teacher" the two classes share slot 1 only, so 2
    // lessons meet 1 slot. In "too tight" the class has 3 lessons for 3 slots and each teacher 1
    // lesson for 2 slots, so no single count fails although the three together cannot fit.
    const std::vector<Case> cases{
        {"pins",
         {{"0101", "语文", 2, "张三"},
          {"0101", "数学", 1, "李四"},
          {"0102", "语文", 1, "张三"},
          {"0102", "数学", 1, "王五"}},
         {{"0101", test::slotsUpTo(3)}, {"0102", test::slotsUpTo(3)}},
         {{"0102", 3}},
         QStringLiteral("张三老师：要排3节课，所教班级可用3节，其中1节是该老师固定课的时间，只剩2节。")},
        {"no teacher",
         {{"0101", "班会", 1, ""}, {"0102", "班会", 1, ""}},
         {{"0101", {1}}, {"0102", {1}}},
         {},
         QStringLiteral("没有任课老师的课：共2节，它们不能排在同一节，所在班级可用的课时只有1节。")},
        {"more than eight",
         tenTeachers,
         tenClasses,
         {},
         QStringLiteral("0101：要排2节课，可用的课时只有1节。\n0102：要排2节课，可用的课时只有1节。\n"
                        "0103：要排2节课，可用的课时只有1节。\n0104：要排2节课，可用的课时只有1节。\n"
                        "0105：要排2节课，可用的课时只有1节。\n0106：要排2节课，可用的课时只有1节。\n"
                        "0107：要排2节课，可用的课时只有1节。\n0108：要排2节课，可用的课时只有1节。\n"
                        "……另有12项。")},
        // Each teacher's pin in another class leaves the three of them two slots in 0101.
        {"too tight",
         {{"0101", "语文", 1, "张三"}, {"0101", "数学", 1, "李四"}, {"0101", "外语", 1, "王五"}},
         {{"0101", test::slotsUpTo(3)},
          {"0102", test::slotsUpTo(3)},
          {"0103", test::slotsUpTo(3)},
          {"0104", test::slotsUpTo(3)}},
         {{"0102", 3}, {"0103", 3}, {"0104", 3}},
         QStringLiteral(
             "老师们的课时排得太紧，程序没能排下全部课程。\n\n请重新初始化数据，再生成一次课表。")},
    };
    for (const Case& failing : cases) {
        SCOPED_TRACE(failing.name);
        temp = test::TempFolder::withPermanentTables();
        ProgramFolder& fresh = temp->folder();
        ui::EntryContext freshContext{&mainWindow, fresh};
        // No class names are written in these cases, so the expected texts show the bare code,
        // such as 0101, where a named class appears as its name with the code in brackets.
        test::writeLoad(fresh, failing.load);
        test::writeSlots(fresh, failing.slotOrders);
        // A pin may only name a class listed here, since at() throws for any other code.
        const std::map<std::string, std::string> teacherOfClass{
            {"0102", "张三"}, {"0103", "李四"}, {"0104", "王五"}};
        // Pins come after writeSlots because pin looks up an existing slot record and marks it as
        // taken; it does not add one.
        for (const auto& [classCode, slot] : failing.pins)
            test::pin(fresh, classCode, slot, "体育", teacherOfClass.at(classCode));
        fresh.closeAll();
        ScriptedMessages messages;

        ki23(freshContext);

        ASSERT_EQ(messages.shown().size(), 2u);
        EXPECT_EQ(messages.shown()[0].text, WrongData);
        // A list that starts with 老师们 is already the whole text. Any other list holds only the
        // causes and gets the heading and the closing advice around it.
        const QString expected =
            failing.list.startsWith(QStringLiteral("老师们"))
                ? failing.list
                : QStringLiteral("以下数据使全部课程无法排下：\n") + failing.list +
                      QStringLiteral("\n\n请在排课计划或固定课时中改正后，重新初始化新课表。");
        EXPECT_EQ(messages.last().text, expected);
        EXPECT_EQ(messages.last().title, QStringLiteral("提示"));
    }
}

// Nothing runs when there is nothing to fill or an earlier run has to be undone by a new initialisation.
TEST_F(GenerationEntryTest, RefusalsShowTheirMessageAndRunNothing) {
    struct Case {
        const char* name;
        int periods;    // 0: no initialised timetable at all
        bool runBefore; // one run already made (it fails with 4 periods, succeeds with 2)
        bool takeAllSlots;
        QString text;
        QString title;
    };
    const std::vector<Case> cases{
        {"not initialised", 0, false, false, QStringLiteral("没有初始化课表!"), QStringLiteral("警告")},
        {"after a failed run", 4, true, false, WrongData, QStringLiteral("警告")},
        {"after a successful run", 2, true, false, NothingToPlace, QStringLiteral("提示")},
        {"no free slot", 2, false, true, NothingToPlace, QStringLiteral("提示")},
    };
    for (const Case& refused : cases) {
        SCOPED_TRACE(refused.name);
        temp = test::TempFolder::withPermanentTables();
        ProgramFolder& fresh = temp->folder();
        ui::EntryContext freshContext{&mainWindow, fresh};
        // With 0 periods the tables stay as the new folder has them, which is the state without an
        // initialised timetable.
        if (refused.periods > 0) {
            test::writeClasses(fresh, {{"0101", "一(1)班"}});
            test::writeLoad(fresh, {{"0101", "语文", refused.periods, "张三"}});
            test::writeSlots(fresh, {{"0101", {2, 3, 1}}});
        }
        // Takes all three slots of the class while its load still asks for two lessons, so the
        // refusal comes from the lack of free slots and not from an empty load list.
        if (refused.takeAllSlots)
            for (int slot = 1; slot <= 3; ++slot)
                test::pin(fresh, "0101", slot, "体育", "");
        fresh.closeAll();
        if (refused.runBefore) {
            // The inner block ends this recorder before the next one is created, so the messages
            // of the preparing run are not counted with those of the refused call.
            ScriptedMessages first;
            ki23(freshContext);
        }
        // Read after the preparing run, which may itself change the slot table; the comparison at
        // the end then covers the refused call alone.
        const QByteArray slotsBefore = test::fileBytesOf(fresh.tablePath(tables::SlotTable));
        ScriptedMessages messages;
        test::ProgressScreenWatch watch(QStringLiteral("ki23"));

        ki23(freshContext);

        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.last().text, refused.text);
        EXPECT_EQ(messages.last().title, refused.title);
        EXPECT_EQ(messages.last().style, ui::StyleOkExclamation);
        // No progress text was seen, so the refusal came before the progress screen was shown.
        EXPECT_TRUE(watch.seen.isEmpty());
        EXPECT_FALSE(fresh.isOpen(tables::SlotTable));
        EXPECT_EQ(test::fileBytesOf(fresh.tablePath(tables::SlotTable)), slotsBefore);
    }
}

} // namespace
} // namespace tavrin
