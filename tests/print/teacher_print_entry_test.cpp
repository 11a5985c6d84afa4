/*
 * Runs ki42 with its windows open and checks which report it asks to preview. SetUp stores the
 * teacher records, a test opens ki42 through runWithWindow, and the callback works the widgets
 * while that call is still running. The previews land in a recorder, from which the tests take the
 * request and the names on its pages. Printing everyone reads the timetable table itself, while
 * printing one teacher goes through a second screen and a one-record selection table.
 */
#include "print/print_entries.h"
#include "tests/print/chosen_size.h"
#include "tests/print/preview_recorder.h"
#include "tests/print/timetable_fixture.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/scripted_messages.h"

#include "ui/message_box.h"
#include "ui/pick_list.h"

#include "data/table_names.h"
#include "data/week_grid.h"
#include "dbf/gbk_text.h"

#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using test::clickButton;
using test::runWithWindow;

class TeacherPrintEntryTest : public test::ScreenFixture {
  protected:
    void SetUp() override {
        test::addClasses(folder, {{"2101", "初一(1)班", {}}});
        // The nameless middle record separates stored records from printable ones: the table
        // counts 3, but previews and the pick-list must show 2 names. It stands between the others
        // so that skipping it cannot be mistaken for stopping at the end.
        test::addTeachers(folder,
                          {{"李明", {{8, {"数学", "2101"}}}}, {"", {}}, {"王芳", {{1, {"语文", "2101"}}}}});
        // Filling the tables opened them; closing them makes ki42 start from a folder with nothing
        // left open.
        folder.closeAll();
    }

    // Selects a range and a size but does not press OK. That is left to `then`, which runs while
    // the choice screen is still open, because the button leads either to a preview or to another
    // window.
    void confirmOnChoice(const QString& rangeOption, const QString& sizeOption,
                         const std::function<void()>& then) {
        runWithWindow(
            QStringLiteral("ki42"), [&] { ki42(context); },
            [&](QWidget* screen) {
                EXPECT_EQ(screen->windowTitle(), QStringLiteral("任课老师课表打印"));
                // Checked before the clicks below, so it tests the range preselected at opening.
                EXPECT_TRUE(test::findAs<QRadioButton>(screen, QStringLiteral("allOption"))->isChecked());
                test::findAs<QRadioButton>(screen, rangeOption)->click();
                test::findAs<QRadioButton>(screen, sizeOption)->click();
                then();
            });
    }

    // takeOne() also removes the preview it returns, so a later check for an empty recorder sees
    // just what happened since.
    test::PreviewRecorder previews;
};

TEST_F(TeacherPrintEntryTest, NoTeacherTimetableIsToldAndOpensNothing) {
    folder.table(tables::TeacherTimetables).empty();
    // Emptying the table opened it again. It has to be closed here, or the isOpen check below
    // would not tell what ki42 itself leaves behind.
    folder.closeAll();
    test::ScriptedMessages messages;
    test::expectNoWindow([&] { ki42(context); });
    // An ASSERT, because last() below needs a message to exist.
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("没有生成教师任课表！"));
    EXPECT_EQ(messages.last().title, QStringLiteral("警告"));
    EXPECT_EQ(messages.last().style, ui::StyleOkExclamation);
    EXPECT_FALSE(folder.isOpen(tables::TeacherTimetables)) << "the tables are closed again";
}

TEST_F(TeacherPrintEntryTest, TheSizeOpensOnTheShortestWeekThatShowsEveryLesson) {
    // The 3 equals the number of teacher records stored by SetUp.
    test::expectTheSizeOpensOnTheWeekOfEveryLesson(folder, tables::TeacherTimetables, 3,
                                                   teacherCell(gbk("语文"), "2101"), QStringLiteral("ki42"),
                                                   [&] { ki42(context); });
}

TEST_F(TeacherPrintEntryTest, EachRangeAndSizePreviewsItsLayoutOverItsTable) {
    // The size alone decides the layout, and the range decides whether a second screen comes
    // first. Six days gives ki42a for both ranges, but by teacher it is reached through ki42e.
    const struct {
        const char* range;
        const char* size;
        const char* screen; // nullptr: the preview comes at once
        const char* layout;
    } cases[] = {
        {"allOption", "fiveDaysOption", nullptr, "ki42"},
        {"allOption", "sixDaysOption", nullptr, "ki42a"},
        {"allOption", "sevenDaysOption", nullptr, "ki42b"},
        {"teacherOption", "fiveDaysOption", "ki42d", "ki42"},
        {"teacherOption", "sixDaysOption", "ki42e", "ki42a"},
        {"teacherOption", "sevenDaysOption", "ki42f", "ki42b"},
    };
    for (const auto& each : cases) {
        // A layout occurs once for each range, so the suffix is needed to tell two failing cases
        // apart.
        SCOPED_TRACE(each.layout + std::string(each.screen ? " by teacher" : ""));
        confirmOnChoice(QString::fromLatin1(each.range), QString::fromLatin1(each.size), [&] {
            // Taken before OK is pressed, while the choice screen is still the active modal
            // window; the teacher screen opened later would take that place.
            QWidget* choiceScreen = QApplication::activeModalWidget();
            if (!each.screen) {
                clickButton(choiceScreen, QStringLiteral("okButton"));
                const test::PreviewRecorder::Preview preview = previews.takeOne();
                EXPECT_EQ(preview.request, (ReportRequest{each.layout, tables::TeacherTimetables, {}, {}}));
                EXPECT_EQ(preview.names, (QStringList{QStringLiteral("李明"), QStringLiteral("王芳")}))
                    << "every teacher in stored order; the record without name or lesson prints no blank "
                       "page";
                return;
            }
            // The OK click is the action that brings up the second window, so it is passed as the
            // opener of a nested run.
            runWithWindow(
                QString::fromLatin1(each.screen),
                [&] { clickButton(choiceScreen, QStringLiteral("okButton")); },
                [&](QWidget* screen) {
                    EXPECT_EQ(test::findAs<QLabel>(screen, QStringLiteral("pickLabel"))->text(),
                              QStringLiteral("姓名选择"));
                    auto* list = test::findAs<ui::PickList>(screen, QStringLiteral("pickList"));
                    EXPECT_EQ(list->currentIndex(), -1) << "empty at opening";
                    EXPECT_EQ(list->count(), 2) << "the record without name offers nothing";
                    clickButton(screen, QStringLiteral("okButton"));
                    EXPECT_TRUE(previews.previews.empty()) << "no name chosen, nothing done";
                    // Reverse of the stored order, so a preview that simply took the first record
                    // would fail at once.
                    for (const QString& name : {QStringLiteral("王芳"), QStringLiteral("李明")}) {
                        ASSERT_TRUE(test::chooseItem(screen, QStringLiteral("pickList"), name));
                        clickButton(screen, QStringLiteral("okButton"));
                        const test::PreviewRecorder::Preview preview = previews.takeOne();
                        EXPECT_EQ(preview.request,
                                  (ReportRequest{each.layout, tables::TeacherSelection, {}, {}}));
                        EXPECT_EQ(preview.names, QStringList{name});
                        // Still 1 on the second pass: the new choice replaces the previous teacher
                        // instead of being added to it.
                        EXPECT_EQ(folder.table(tables::TeacherSelection).recordCount(), 1);
                    }
                    clickButton(screen, QStringLiteral("quitButton"));
                });
            // Choosing by teacher does not lead back to the choice screen; it is gone once the
            // teacher screen has quit.
            EXPECT_FALSE(choiceScreen->isVisible());
        });
    }
}

// Arrows move through the options, the access keys confirm and quit, and the pick-list is chosen from by
// arrow; the teacher timetable itself is never changed by any of it.
TEST_F(TeacherPrintEntryTest, TheKeyboardAloneChoosesATeacherAndPrints) {
    // Key presses go to the focus widget, which Qt reports only for an active window, so the test
    // waits for activation and gives up if it does not come.
    const auto activate = [](QWidget* screen) {
        screen->activateWindow();
        return QTest::qWaitFor([screen] { return QApplication::activeWindow() == screen; });
    };
    runWithWindow(
        QStringLiteral("ki42"), [&] { ki42(context); },
        [&](QWidget* choice) {
            ASSERT_TRUE(activate(choice));
            test::findWidget(choice, QStringLiteral("allOption"))->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            ASSERT_TRUE(test::findAs<QRadioButton>(choice, QStringLiteral("teacherOption"))->isChecked());
            // No size was clicked, so the opening of ki42d, the five-day screen, also shows which
            // size was preselected.
            runWithWindow(
                QStringLiteral("ki42d"), [&] { EXPECT_TRUE(test::pressAccessKey(choice, Qt::Key_S)); },
                [&](QWidget* screen) {
                    ASSERT_TRUE(activate(screen));
                    auto* list = test::findAs<ui::PickList>(screen, QStringLiteral("pickList"));
                    list->setFocus();
                    // The list opens at index -1, so one Down lands on the first name, 李明.
                    QTest::keyClick(list, Qt::Key_Down);
                    ASSERT_EQ(list->currentText(), QStringLiteral("李明"));
                    ASSERT_TRUE(test::pressAccessKey(screen, Qt::Key_S));
                    EXPECT_EQ(previews.takeOne().names, QStringList{QStringLiteral("李明")});
                    ASSERT_TRUE(test::pressAccessKey(screen, Qt::Key_C));
                    EXPECT_FALSE(screen->isVisible()) << "Alt+C quits";
                });
        });
    // Three includes the record without a name.
    EXPECT_EQ(folder.table(tables::TeacherTimetables).recordCount(), 3);
}

} // namespace
} // namespace tavrin
