/*
 * Drives the course renaming screen through its entry ki55 and checks the catalogue afterwards.
 * Each run hands runWithWindow two functions, one that opens the screen and one that works on it
 * and has to see it closed, by a successful rename or by the quit button. Messages are caught by a
 * ScriptedMessages object that must exist before the screen can show any. The tables are closed
 * before names are compared, so the comparison reads what was written to the files.
 */
#include "plan/course_name_change_entry.h"

#include "tests/support/help_quotes.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/scripted_messages.h"
#include "tests/support/temp_folder.h"

#include "ui/message_box.h"
#include "ui/pick_list.h"

#include "data/catalogue.h"
#include "data/program_folder.h"
#include "data/table_names.h"
#include "dbf/gbk_text.h"
#include "dbf/table.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using test::appendRows;
using test::clickButton;
using test::findAs;
using test::ScriptedMessages;

// The catalogue as it comes, k40 without a name; one class has a period of 语文 (k02), another had
// periods of 测验 (k37) no more.
class CourseNameChangeScreenTest : public test::ScreenFixture {
  protected:
    void SetUp() override {
        // Course codes start at record 2, so record 41 is k40, just as k02 is record 3 and k37 is
        // record 38.
        folder.table(tables::CourseCatalogue).setText(41, fields::CourseName, "");
        // k37 holds a stored 0 here rather than nothing, which must count as not in use.
        appendRows(folder.table(tables::PeriodPlan),
                   {{{fields::ClassCode, "2101"}, {"k02", "1"}, {"k37", "0"}},
                    {{fields::ClassCode, "2102"}, {"k03", "5"}}});
        // The screen is to find these rows in the files, as it would after a normal start.
        folder.closeAll();
    }

    std::string courseName(int record) {
        return test::fieldText(folder.table(tables::CourseCatalogue), record, fields::CourseName);
    }
};

TEST_F(CourseNameChangeScreenTest, OffersTheNamedCoursesWithNothingChosen) {
    test::runWithWindow(
        QStringLiteral("ki55"), [&] { ki55(context); },
        [](QWidget* screen) {
            EXPECT_EQ(screen->windowTitle(), QStringLiteral("开课科目更改"));
            auto* list = findAs<ui::PickList>(screen, QStringLiteral("courseList"));
            EXPECT_EQ(list->currentIndex(), -1);
            ASSERT_EQ(list->count(), 39); // record 1 and k40 have no name
            // The unnamed records lie at the two ends of the catalogue, so the list runs without
            // gaps from k01 at index 0 to k39 at index 38.
            EXPECT_EQ(list->itemText(0), QStringLiteral("政治"));
            EXPECT_EQ(list->itemText(38), QStringLiteral("班会"));
            clickButton(screen, QStringLiteral("quitButton"));
        });
}

TEST_F(CourseNameChangeScreenTest, RenamesOnlyACourseNoClassHasPeriodsOf) {
    const QString inUse = ui::joinLines(QStringLiteral("语文已有课时数，不允许更换！"), 2,
                                        QStringLiteral("请选择没有用上的科目更换！"));
    // The cases share one catalogue and build on each other: 劳技 in record 18 first becomes 信息技术课,
    // and the last case picks it under that new name. Their order therefore matters.
    const struct {
        const char* what;
        const char* course; // nothing chosen when empty
        const char* typed;
        QString message;   // empty: none shown
        const char* focus; // where the cursor goes after a refusal
        bool closes;
        int record;         // the catalogue record that is (or is not) renamed
        const char* stored; // its name afterwards
    } cases[] = {
        {"nothing chosen", "", "书法", {}, nullptr, false, 38, "测验"},
        {"empty name", "测验", "   ", QStringLiteral("更换科目不能为空！"), "newNameBox", false, 38, "测验"},
        {"in use", "语文", "书法", inUse, "courseList", false, 3, "语文"},
        {"unused, periods back to 0", "测验", " 书法 ", {}, nullptr, true, 38, "书法"},
        {"cut at a whole character", "劳技", "信息技术课程", {}, nullptr, true, 18, "信息技术课"},
        {"full-width blanks at the ends", "信息技术课", "\u3000书画\u3000", {}, nullptr, true, 18, "书画"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        // A new object for each case, so that the count of messages below covers this case alone.
        ScriptedMessages messages;
        bool closed = false;
        test::runWithWindow(
            QStringLiteral("ki55"), [&] { ki55(context); },
            [&](QWidget* screen) {
                // Focus is checked below, and a window has to be active for its widgets to receive
                // it.
                screen->activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(screen));
                // Without a choice the list stays at index -1, and OK then does nothing: no
                // message, and the screen stays open.
                if (*each.course) {
                    EXPECT_TRUE(test::chooseItem(screen, QStringLiteral("courseList"),
                                                 QString::fromUtf8(each.course)));
                }
                test::typeThroughInputMethod(screen, QStringLiteral("newNameBox"),
                                             QString::fromUtf8(each.typed));
                clickButton(screen, QStringLiteral("okButton"));
                // Has to be read before the quit button is pressed, since that hides the screen as
                // well.
                closed = !screen->isVisible();
                if (each.focus) {
                    EXPECT_EQ(QApplication::focusWidget(),
                              test::findWidget(screen, QString::fromLatin1(each.focus)));
                }
                // A refused rename leaves the screen open; it is closed here so that the next case
                // starts with a new one.
                if (!closed)
                    clickButton(screen, QStringLiteral("quitButton"));
            });
        folder.closeAll();
        EXPECT_EQ(closed, each.closes);
        if (each.message.isEmpty()) {
            EXPECT_TRUE(messages.shown().empty());
        } else {
            ASSERT_EQ(messages.shown().size(), 1u);
            EXPECT_EQ(messages.last().text, each.message);
            EXPECT_EQ(messages.last().title, QStringLiteral("警告"));
            EXPECT_EQ(messages.last().style, ui::StyleOkExclamation);
        }
        EXPECT_EQ(courseName(each.record), each.stored);
        // A rename must leave the course code alone. The codes start at record 2, so record 38 is
        // compared with index 36, which is k37.
        EXPECT_EQ(folder.table(tables::CourseCatalogue).text(each.record, fields::CourseCode),
                  courseCodes()[static_cast<std::size_t>(each.record - 2)]);
    }
}

// A pasted tab is refused with its message and the box keeps what it held; nothing is renamed until S确定.
TEST_F(CourseNameChangeScreenTest, AControlCharacterInTheNewNameIsRefused) {
    ScriptedMessages messages;
    test::runWithWindow(
        QStringLiteral("ki55"), [&] { ki55(context); },
        [&](QWidget* screen) {
            screen->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(screen));
            EXPECT_TRUE(test::chooseItem(screen, QStringLiteral("courseList"), QStringLiteral("测验")));
            test::typeThroughInputMethod(screen, QStringLiteral("newNameBox"), QStringLiteral("书"));
            // The pasted text is refused as a whole: 法 does not get in without its tab, and the
            // box keeps 书.
            test::pasteInto(screen, QStringLiteral("newNameBox"), QStringLiteral("\t法"));
            // The message need not be up when the paste returns, so it is waited for.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !messages.shown().empty(); }));
            EXPECT_EQ(messages.texts(),
                      QStringList{QStringLiteral("更换科目中不能有制表符、换行符等控制字符！")});
            EXPECT_TRUE(test::helpQuotes("开课科目更改", messages.last().text.toStdString()));
            EXPECT_EQ(findAs<QLineEdit>(screen, QStringLiteral("newNameBox"))->text(), QStringLiteral("书"));
            EXPECT_EQ(QApplication::focusWidget(), test::findWidget(screen, QStringLiteral("newNameBox")));
            // The refusal leaves the screen usable: OK now renames the course to the 书 still in
            // the box.
            clickButton(screen, QStringLiteral("okButton"));
            EXPECT_FALSE(screen->isVisible());
        });
    folder.closeAll();
    EXPECT_EQ(courseName(38), "书");
}

// The new name box holds no more than the catalogue's field while typing, and Enter goes on to the next
// control without renaming.
TEST_F(CourseNameChangeScreenTest, TheNameBoxHoldsWhatTheFieldHoldsAndEnterGoesOn) {
    test::runWithWindow(
        QStringLiteral("ki55"), [&] { ki55(context); },
        [&](QWidget* screen) {
            screen->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(screen));
            EXPECT_TRUE(test::chooseItem(screen, QStringLiteral("courseList"), QStringLiteral("劳技")));
            // Six characters take 12 bytes in GBK and the field has 10, so the box stops after the
            // fifth, before anything is stored.
            test::typeThroughInputMethod(screen, QStringLiteral("newNameBox"), QStringLiteral("信息技术课程"));
            auto* box = findAs<QLineEdit>(screen, QStringLiteral("newNameBox"));
            EXPECT_EQ(box->text(), QStringLiteral("信息技术课"));
            QTest::keyClick(box, Qt::Key_Return);
            // If Enter had pressed the OK button, the screen would be closed by now.
            EXPECT_TRUE(screen->isVisible());
            EXPECT_EQ(QApplication::focusWidget(), test::findWidget(screen, QStringLiteral("okButton")));
            // Space on the focused button renames, as a click does.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            EXPECT_FALSE(screen->isVisible());
        });
    folder.closeAll();
    EXPECT_EQ(courseName(18), "信息技术课");
}

} // namespace
} // namespace tavrin
