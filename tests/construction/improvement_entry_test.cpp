/*
 * Drives the improvement's entry point, ki26, as a user would: a scripted answer is given to its
 * question, while a watch records the progress screen and its bar. The tests check the messages
 * shown, whether the progress screen appeared, and the timetable files or the open state of the
 * class table afterwards. They cover a folder without a timetable, the answers No and Yes, and a
 * second run over a timetable already improved. The script and the watch must exist before ki26 is
 * called.
 */
#include "construction/improvement_entry.h"

#include "data/program_folder.h"
#include "data/table_names.h"
#include "dbf/table.h"
#include "tests/construction/improvement_fixture.h"
#include "tests/construction/progress_screen_watch.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/scripted_messages.h"
#include "ui/entry_context.h"
#include "ui/message_box.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tavrin {
namespace {

using test::ScriptedMessages;

const QString Question = QStringLiteral(
    "课表优化将重新安排每个班的课：每门课尽量分散到一周的不同日子，老师两节课之间的空堂尽量减少。\n"
    "固定课时（设置的和保留的固定课）原位不动；手工调整过的课也会被调动。\n\n是否优化课表？");

class ImprovementEntryTest : public test::ScreenFixture {
  protected:
    // Closes the folder's tables before reading their files, so callers find them closed
    // afterwards. Comparing two results shows a change in a single byte, even where the lessons
    // would read the same.
    std::map<std::string, QByteArray> timetableFiles() {
        folder.closeAll();
        std::map<std::string, QByteArray> files;
        for (const char* name : {tables::ClassTimetables, tables::TeacherTimetables, tables::SlotTable})
            files[name] = test::fileBytesOf(folder.tablePath(name));
        return files;
    }
};

TEST_F(ImprovementEntryTest, WithoutATimetableItRefusesAndAsksNothing) {
    ScriptedMessages messages;
    test::ProgressScreenWatch watch(QStringLiteral("ki26"));

    ki26(context);

    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("没有生成课表！"));
    EXPECT_EQ(messages.last().title, QStringLiteral("警告"));
    EXPECT_TRUE(watch.seen.isEmpty());
    // The refusal must not leave the class timetables open behind it.
    EXPECT_FALSE(folder.isOpen(tables::ClassTimetables));
}

TEST_F(ImprovementEntryTest, AnsweringNoChangesNothing) {
    test::generateTwoDayTimetable(folder, test::twoDayLoad());
    const auto before = timetableFiles();
    ScriptedMessages messages({ui::AnswerNo});
    test::ProgressScreenWatch watch(QStringLiteral("ki26"));

    ki26(context);

    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.last().text, Question);
    EXPECT_EQ(messages.last().title, QStringLiteral("询问"));
    // The question has No as its default button, so a hasty key press does not rearrange the
    // timetable.
    EXPECT_EQ(messages.last().style, ui::StyleYesNoQuestionDefaultNo);
    EXPECT_TRUE(watch.seen.isEmpty());
    EXPECT_EQ(timetableFiles(), before);
}

// Yes runs the improvement behind the progress screen, whose bar goes up to 100, and the notice tells
// the figures before and after in the office's words; what the fixed lessons hold back is named after them.
TEST_F(ImprovementEntryTest, YesImprovesBehindTheProgressScreenAndTellsWhatChanged) {
    struct Case {
        const char* name;
        std::vector<test::Lesson> load;
        std::vector<test::FixtureRow> kept;
        QString notice;
    };
    // A repeat is a lesson beyond a course's even share of a day. In the first case 语文 and 数学 have
    // both lessons on Monday, one too many each, and 外语 has seven on Tuesday where five would do:
    // 1 + 1 + 2 = 4. In the second, 体育 is kept in slots 1 and 2 (one too many), 语文 takes slots 3
    // to 6 (two) and 数学 slots 7 to 10 (one), again 4; the kept 体育 cannot move, so 1 remains.
    const std::vector<Case> cases = {
        {"every course spread",
         test::twoDayLoad(),
         {},
         QStringLiteral("课表优化完成！同一天重复的课由 4 节减为 0 节；老师空堂由 0 节减为 0 节。")},
        {"a course the fixed lessons hold on one day",
         {{"0101", "体育", 2, "赵六"}, {"0101", "语文", 4, "张三"}, {"0101", "数学", 4, "李四"}},
         {test::takenSlot("0101", 1, "体育", "赵六"), test::takenSlot("0101", 2, "体育", "赵六")},
         QStringLiteral("课表优化完成！同一天重复的课由 4 节减为 1 节；老师空堂由 0 节减为 0 节。\n\n"
                        "以下班级的课因固定课时或一周的课时所限，无法分散到不同的日子：\n一(1)班：体育")},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        temp = test::TempFolder::withPermanentTables();
        ProgramFolder& fresh = temp->folder();
        // The fixture's own context was made for the earlier folder, so the new folder needs a
        // context of its own.
        ui::EntryContext freshContext{&mainWindow, fresh};
        test::generateTwoDayTimetable(fresh, each.load, each.kept);
        ScriptedMessages messages({ui::AnswerYes});
        test::ProgressScreenWatch watch(QStringLiteral("ki26"));

        ki26(freshContext);

        EXPECT_EQ(watch.seen, (QStringList{QStringLiteral("提示"), QStringLiteral("计算机正在优化课表!"),
                                           QStringLiteral("请 等 待......")}));
        // Without this stop, front and back below would read from an empty list.
        ASSERT_FALSE(watch.barValues.empty());
        EXPECT_EQ(watch.barValues.front(), 0);
        EXPECT_EQ(watch.barValues.back(), 100);
        // The bar may stand still between steps but must not go back.
        EXPECT_TRUE(std::is_sorted(watch.barValues.begin(), watch.barValues.end()));
        // The question and the closing notice; one scripted answer is enough, as the notice has
        // just an OK button.
        ASSERT_EQ(messages.shown().size(), 2u);
        EXPECT_EQ(messages.last().text, each.notice);
        EXPECT_EQ(messages.last().title, QStringLiteral("提示"));
        EXPECT_EQ(messages.last().style, ui::StyleOkInformation);
        EXPECT_FALSE(fresh.isOpen(tables::ClassTimetables));
    }
}

// A second run over a timetable that meets both aims says so and writes nothing.
TEST_F(ImprovementEntryTest, ATimetableThatMeetsTheAimsIsLeftAsItIs) {
    test::generateTwoDayTimetable(folder, test::twoDayLoad());
    {
        // The block ends the first script before the second is made, so the message checked below
        // comes from the second run.
        ScriptedMessages first({ui::AnswerYes});
        ki26(context);
    }
    // Taken after the first run, which does move lessons; the second run is the one that must
    // leave the files as they are.
    const auto before = timetableFiles();
    ScriptedMessages messages({ui::AnswerYes});

    ki26(context);

    EXPECT_EQ(messages.last().text, QStringLiteral("课表优化完成！课表已经符合要求：没有同一天重复的课，"
                                                   "老师也没有空堂，所以没有调动任何课。"));
    EXPECT_EQ(timetableFiles(), before);
}

} // namespace
} // namespace tavrin
