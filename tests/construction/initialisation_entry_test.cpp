/*
 * Runs ki21 from start to finish and checks the messages it shows and the table files it leaves
 * behind. The tests prepare a temporary folder, queue the answers to the coming questions, call
 * ki21 and then compare message texts, record counts or file bytes. Answers are handed out in
 * order, so a script has to follow the dialogue: the overwrite question first, then the one about
 * clearing kept fixed lessons, then the closing message. A refusal or an empty plan ends the
 * dialogue with a warning right after the first question.
 */
#include "construction/initialisation_entry.h"

#include "data/program_folder.h"
#include "data/table_names.h"
#include "dbf/gbk_text.h"
#include "dbf/table.h"
#include "tests/construction/initialisation_fixture.h"
#include "tests/support/scripted_messages.h"
#include "tests/support/temp_folder.h"
#include "ui/entry_context.h"
#include "ui/message_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <deque>

namespace tavrin {
namespace {

using test::FixtureRow;
using test::planRow;
using test::ScriptedMessages;

const QString Question = QStringLiteral("新课表初始化将覆盖上次生成的课表！\n\n是否初始化新课表？");
const QString ClearQuestion = QStringLiteral("是否清除固定课时数据？");

class InitialisationEntryTest : public testing::Test {
  protected:
    // The order of these members matters: folder refers into temp and context takes folder, so
    // temp has to be built first. A test that replaces temp leaves folder and context bound to the
    // old one and must make its own.
    std::unique_ptr<test::TempFolder> temp = test::TempFolder::withPermanentTables();
    ProgramFolder& folder = temp->folder();
    QWidget mainWindow;
    ui::EntryContext context{&mainWindow, folder};

    void plan(const std::vector<FixtureRow>& rows) {
        test::appendRows(folder.table(tables::PeriodPlan), rows);
        folder.closeAll();
    }
};

TEST_F(InitialisationEntryTest, NoToTheQuestionChangesNothing) {
    plan({planRow("2101", "初一(1)班", 6, {{"k02", 5, "李明"}})});
    test::writePreviousTimetable(folder);
    const auto before = test::initialisedTableFiles(folder);
    ScriptedMessages messages({ui::AnswerNo});

    ki21(context);

    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.last().text, Question);
    EXPECT_EQ(messages.last().title, QStringLiteral("询问"));
    EXPECT_EQ(messages.last().style, ui::StyleYesNoQuestionDefaultNo);
    EXPECT_EQ(test::initialisedTableFiles(folder), before);
}

TEST_F(InitialisationEntryTest, YesInitialisesBehindTheProgressScreenAndSaysSo) {
    plan({planRow("2101", "初一(1)班", 6, {{"k02", 5, "李明"}})});
    test::writePreviousTimetable(folder);
    // The kept fixed lessons are asked about while the progress screen stands.
    std::vector<ui::ShownMessage> shown;
    // Two Yes answers serve the two questions; the third message finds the queue empty and gets
    // AnswerOk.
    std::deque<int> answers{ui::AnswerYes, ui::AnswerYes};
    QStringList progressLines;
    ui::setMessageResponder([&](const ui::ShownMessage& message) {
        shown.push_back(message);
        // If the progress screen is not the active modal window at this moment, nothing is
        // collected and the comparison of progressLines fails below.
        if (message.text == ClearQuestion)
            if (QWidget* screen = QApplication::activeModalWidget();
                screen && screen->objectName() == QStringLiteral("ki21"))
                progressLines << screen->windowTitle()
                              << screen->findChild<QLabel*>(QStringLiteral("firstLineLabel"))->text()
                              << screen->findChild<QLabel*>(QStringLiteral("secondLineLabel"))->text();
        const int answer = answers.empty() ? ui::AnswerOk : answers.front();
        if (!answers.empty())
            answers.pop_front();
        return answer;
    });

    ki21(context);
    // The responder captures local variables by reference, so it is removed before the first
    // ASSERT, which could leave the test early.
    ui::setMessageResponder({});

    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, Question);
    EXPECT_EQ(shown[1].text, ClearQuestion);
    EXPECT_EQ(shown[1].title, QStringLiteral("警告"));
    EXPECT_EQ(shown[1].style, ui::StyleYesNoQuestionDefaultNo);
    EXPECT_EQ(shown[2].text, QStringLiteral("新课表初始化完成！"));
    EXPECT_EQ(shown[2].title, QStringLiteral("提示"));
    EXPECT_EQ(shown[2].style, ui::StyleOkExclamation);
    EXPECT_EQ(progressLines, (QStringList{QStringLiteral("提示"), QStringLiteral("计算机正在初始化新课表!"),
                                          QStringLiteral("请 稍 等......")}));
    // Has to come before the calls of table() below, since those open the table again.
    EXPECT_FALSE(folder.isOpen(tables::LoadList));
    EXPECT_EQ(folder.table(tables::LoadList).recordCount(), 1);
    // Six slots come from the weekly total of 6, not from the 5 planned periods.
    EXPECT_EQ(folder.table(tables::SlotTable).recordCount(), 6);
    EXPECT_EQ(folder.table(tables::ClassTimetables).recordCount(), 0);
    EXPECT_EQ(folder.table(tables::KeptFixedLessons).recordCount(), 0);
}

TEST_F(InitialisationEntryTest, NoToClearingKeepsTheFixedLessons) {
    plan({planRow("2101", "初一(1)班", 6, {{"k02", 5, "李明"}})});
    test::writePreviousTimetable(folder);
    const QByteArray kept = test::fileBytes(folder.tablePath(tables::KeptFixedLessons));
    ScriptedMessages messages({ui::AnswerYes, ui::AnswerNo});

    ki21(context);

    EXPECT_EQ(messages.texts(), (QStringList{Question, ClearQuestion, QStringLiteral("新课表初始化完成！")}));
    EXPECT_EQ(test::fileBytes(folder.tablePath(tables::KeptFixedLessons)), kept);
}

// No plan row is written, yet the overwrite question still comes first: the empty plan is reported
// only after a Yes.
TEST_F(InitialisationEntryTest, AnEmptyPlanIsReported) {
    ScriptedMessages messages({ui::AnswerYes});

    ki21(context);

    EXPECT_EQ(messages.texts(), (QStringList{Question, QStringLiteral("没有录入班级课时及任课老师计划！")}));
    EXPECT_EQ(messages.last().title, QStringLiteral("警告"));
    EXPECT_EQ(messages.last().style, ui::StyleOkExclamation);
}

TEST_F(InitialisationEntryTest, RefusalsNameTheClassesAndChangeNothing) {
    struct Case {
        const char* name;
        std::vector<FixtureRow> plan;
        QString named;
    };
    // Totals of 52, and of 4 against 5 periods, are refused, while 2102 with 5 against 5 just
    // fits. The second text ends in two line breaks right after 2101, so it would not match if
    // 2102 were listed too.
    const std::vector<Case> cases{
        {"above the week",
         {planRow("2101", "初一(1)班", 6, {{"k02", 5, "李明"}}),
          planRow("2102", "初一(2)班", 52, {{"k02", 5, "李明"}})},
         QStringLiteral("2102 初一(2)班")},
        {"below its periods",
         {planRow("2101", "初一(1)班", 4, {{"k02", 5, "李明"}}),
          planRow("2102", "初一(2)班", 5, {{"k02", 5, "李明"}})},
         QStringLiteral("以下班级的课时合计少于各科课时之和，排不下：2101 初一(1)班\n\n")},
        {"course without name",
         {planRow("2101", "初一(1)班", 6, {{"k05", 5, "李明"}})},
         QStringLiteral("2101 初一(1)班 的 K05")},
    };
    for (const Case& refused : cases) {
        SCOPED_TRACE(refused.name);
        temp = test::TempFolder::withPermanentTables();
        ProgramFolder& fresh = temp->folder();
        Table& catalogue = fresh.table(tables::CourseCatalogue);
        // k05 loses its name in all three cases, but only the third plan uses it, so the first two
        // are still refused for their totals.
        catalogue.setText(
            catalogue.locate([](const Record& r) { return textEqual(r.text(fields::CourseCode), "k05"); }),
            fields::CourseName, "");
        test::appendRows(fresh.table(tables::PeriodPlan), refused.plan);
        test::writePreviousTimetable(fresh);
        const auto before = test::initialisedTableFiles(fresh);
        ScriptedMessages messages({ui::AnswerYes});
        ui::EntryContext freshContext{&mainWindow, fresh};

        ki21(freshContext);

        // Two messages mean that the refusal follows the first question directly: the fixed
        // lessons kept by the previous timetable are not asked about.
        ASSERT_EQ(messages.shown().size(), 2u);
        EXPECT_TRUE(messages.last().text.contains(refused.named)) << messages.last().text.toStdString();
        EXPECT_EQ(messages.last().title, QStringLiteral("警告"));
        EXPECT_EQ(messages.last().style, ui::StyleOkExclamation);
        EXPECT_EQ(test::initialisedTableFiles(fresh), before);
    }
}

} // namespace
} // namespace tavrin
