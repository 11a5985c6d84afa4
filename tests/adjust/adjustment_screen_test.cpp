/*
 * Drives the timetable adjustment screen ki24 through its entry, with real mouse and key events,
 * over a small timetable kept in a temporary set of tables. The fixture writes the tables, opens
 * the screen, lets a test act on it and leaves it again. Checks inside the callback concern what
 * the screen shows; those after onScreen() read the tables anew and so prove what reached the
 * disk. Lessons are checked on both sides, since a swap has to change the class timetable and the
 * teacher timetable together.
 */
#include "adjust/adjustment_entry.h"
#include "tests/adjust/timetable_fixture.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/scripted_messages.h"

#include "data/table_names.h"
#include "ui/message_box.h"
#include "ui/week_grid_widget.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace tavrin::test {
namespace {

// Two classes: 王芳 teaches both (初一(1)班 at slots 1 and 8, 初一(2)班 at slot 2), 李明 teaches 初一(1)班 at
// slot 2, and 初一(1)班 has a class meeting without teacher at slot 3.
class AdjustmentScreenTest : public ScreenFixture {
  protected:
    // The order of the calls fixes the record numbers the tests use: classes 2101 and 2102 are
    // records 1 and 2; the blank teacher, 李明 and 王芳 are records 1, 2 and 3. Each lesson stands in
    // both tables, with the teacher's name on the class side and the class code on the teacher
    // side.
    void SetUp() override {
        addClassTimetable(
            folder, "2101", "初一(1)班",
            {{1, {"语文", "王芳"}}, {2, {"数学", "李明"}}, {3, {"班会", ""}}, {8, {"作文", "王芳"}}});
        addClassTimetable(folder, "2102", "初一(2)班", {{2, {"语文", "王芳"}}});
        addTeacherTimetable(folder, "", {});
        addTeacherTimetable(folder, "李明", {{2, {"数学", "2101"}}});
        addTeacherTimetable(folder, "王芳",
                            {{1, {"语文", "2101"}}, {2, {"语文", "2102"}}, {8, {"作文", "2101"}}});
        // Closed so that the screen under test opens the tables itself instead of finding them
        // open.
        folder.closeAll();
    }

    // Opens the screen through its entry, lets `act` work on it, and leaves it by "C退出"; afterwards the
    // tables are read from disk.
    void onScreen(const std::function<void(QWidget*)>& act) {
        // ki24() returns only when its screen has closed, so the work on the screen must be done
        // from the second callback, while the first is still running.
        runWithWindow(
            QStringLiteral("ki24"), [&] { ki24(context); },
            [&](QWidget* screen) {
                // A failed ASSERT inside `act` leaves only that callback; the quit button is still
                // clicked and the test does not hang on an open screen.
                act(screen);
                clickButton(screen, QStringLiteral("quitButton"));
            });
        folder.closeAll();
    }
};

ui::WeekGridWidget* gridOf(QWidget* screen) {
    return findAs<ui::WeekGridWidget>(screen, QStringLiteral("weekGrid"));
}

// Periods are rows and days are columns, both from 0 in the table: slot 9 is day 2, period 2, and
// so item(1, 1). The point is in viewport coordinates, as visualItemRect() gives it.
QPoint centreOfCell(QWidget* screen, int slot) {
    QTableWidget* table = gridOf(screen)->table();
    const DayPeriod at = dayPeriodOfSlot(slot);
    return table->visualItemRect(table->item(at.period - 1, at.day - 1)).center();
}

// An item view takes its mouse events on the viewport, so the click is sent there and not to the
// table.
void clickCell(QWidget* screen, int slot, Qt::MouseButton button) {
    QTest::mouseClick(gridOf(screen)->table()->viewport(), button, {}, centreOfCell(screen, slot));
}

// A double-click as the mouse gives it: press, release, then the second press as a double-click.
void doubleClickCell(QWidget* screen, int slot) {
    // The first click selects the cell just as a single left click does, which is why a cell stays
    // marked after its double-click.
    QWidget* viewport = gridOf(screen)->table()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, centreOfCell(screen, slot));
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, centreOfCell(screen, slot));
}

// Course and teacher are separated by a line break; a lesson without a teacher shows the course
// alone.
QString shownCell(QWidget* screen, int slot) {
    return gridOf(screen)->cellText(slot);
}

QString boxText(QWidget* screen, const char* name) {
    return findAs<QLineEdit>(screen, QString::fromLatin1(name))->text();
}

TEST_F(AdjustmentScreenTest, WithoutTimetablesTheEntryWarnsAndOpensNothing) {
    // Creating the table anew leaves it without the class records of SetUp(), which stands for a
    // timetable not yet generated.
    folder.createFromCatalogue(tables::ClassTimetables);
    folder.closeAll();
    ScriptedMessages messages;
    bool opened = false;
    QTimer closeAnyScreen; // should the screen open after all, the test goes on instead of waiting
    closeAnyScreen.setInterval(1);
    // A modal screen runs its own event loop, in which this timer still fires, so the screen would
    // be noticed and closed from inside ki24().
    QObject::connect(&closeAnyScreen, &QTimer::timeout, [&] {
        if (QWidget* screen = QApplication::activeModalWidget()) {
            opened = true;
            screen->close();
        }
    });
    closeAnyScreen.start();
    ki24(context);
    EXPECT_FALSE(opened);
    // Stops here if no message came, because last() needs one to look at.
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("没有生成课表！"));
    EXPECT_EQ(messages.last().title, QStringLiteral("警告"));
    EXPECT_EQ(messages.last().style, ui::StyleOkExclamation);
}

TEST_F(AdjustmentScreenTest, ShowsTheFirstClassWithItsCellsButtonsAndTips) {
    onScreen([](QWidget* screen) {
        EXPECT_EQ(screen->windowTitle(), QStringLiteral("课表手工调整"));
        EXPECT_EQ(boxText(screen, "classCodeBox"), QStringLiteral("2101"));
        EXPECT_EQ(boxText(screen, "classNameBox"), QStringLiteral("初一(1)班"));
        EXPECT_TRUE(findAs<QLineEdit>(screen, QStringLiteral("classCodeBox"))->isReadOnly());
        EXPECT_EQ(shownCell(screen, 1), QStringLiteral("语文\n王芳"));
        EXPECT_EQ(shownCell(screen, 3), QStringLiteral("班会"));
        EXPECT_EQ(shownCell(screen, 4), QString());
        QTableWidget* table = gridOf(screen)->table();
        // Row 6, column 6 is slot 49, the last cell, which is empty in this class: the tip does
        // not depend on a lesson being there.
        EXPECT_EQ(table->item(6, 6)->toolTip(), QStringLiteral("左击选定，右击调课，双击查询"));
        EXPECT_FALSE(table->item(0, 0)->flags().testFlag(Qt::ItemIsEditable));
        // In a caption the ampersand marks the access key: &N答 to Alt+N.
        const struct {
            const char* name;
            QString caption;
            QString tip;
        } buttons[] = {
            {"firstButton", QStringLiteral("&T第一个"), QStringLiteral("第一个班级")},
            {"previousButton", QStringLiteral("&B上一个"), QStringLiteral("上一个班级")},
            {"nextButton", QStringLiteral("&N下一个"), QStringLiteral("下一个班级")},
            {"lastButton", QStringLiteral("&E最后一个"), QStringLiteral("最后一个班级")},
            {"quitButton", QStringLiteral("&C退出"), QStringLiteral("退出返回")},
        };
        for (const auto& each : buttons) {
            auto* button = findAs<QPushButton>(screen, QString::fromLatin1(each.name));
            EXPECT_EQ(button->text(), each.caption) << each.name;
            EXPECT_EQ(button->toolTip(), each.tip) << each.name;
        }
    });
}

// Moves the lesson of 王芳 from slot 1 to the free slot 4. She has no other lesson at slot 4, so
// nothing stands against it.
TEST_F(AdjustmentScreenTest, LeftThenRightClickSwapsOnScreenAndOnDisk) {
    ScriptedMessages messages;
    onScreen([](QWidget* screen) {
        clickCell(screen, 1, Qt::LeftButton);
        EXPECT_EQ(gridOf(screen)->markedSlot(), 1) << "the chosen cell is marked";
        clickCell(screen, 4, Qt::RightButton);
        EXPECT_EQ(gridOf(screen)->markedSlot(), 0) << "the swap clears the mark";
        EXPECT_EQ(shownCell(screen, 1), QString());
        EXPECT_EQ(shownCell(screen, 4), QStringLiteral("语文\n王芳"));
        // The selection is gone: a second right click does nothing.
        clickCell(screen, 1, Qt::RightButton);
        EXPECT_EQ(shownCell(screen, 4), QStringLiteral("语文\n王芳"));
    });
    EXPECT_TRUE(messages.shown().empty());
    // Each entry reads record:slot=course/teacher. Only 1:1 has become 1:4; the other lessons of
    // both classes stay where they were.
    EXPECT_EQ(allLessons(folder, tables::ClassTimetables),
              (std::vector<std::string>{"1:2=数学/李明", "1:3=班会/", "1:4=语文/王芳", "1:8=作文/王芳",
                                        "2:2=语文/王芳"}));
    // Here the part after the slash is the class code. The lesson has moved in record 3, 王芳, from
    // slot 1 to slot 4, matching the class side.
    EXPECT_EQ(allLessons(folder, tables::TeacherTimetables),
              (std::vector<std::string>{"2:2=数学/2101", "3:2=语文/2102", "3:4=语文/2101", "3:8=作文/2101"}));
}

// Swapping slots 1 and 2 of 初一(1)班 would have 王芳 in two classes at slot 2. 李明 is free at slot 1,
// so the refusal rests on her alone.
TEST_F(AdjustmentScreenTest, AClashIsRefusedAndNothingIsWritten) {
    ScriptedMessages messages;
    onScreen([&](QWidget* screen) {
        clickCell(screen, 1, Qt::LeftButton); // 王芳 teaches 初一(2)班 at slot 2
        clickCell(screen, 2, Qt::RightButton);
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.last().text, QStringLiteral("不能调课！"));
        EXPECT_EQ(messages.last().title, QStringLiteral("警告"));
        EXPECT_EQ(messages.last().style, ui::StyleOkExclamation);
        EXPECT_EQ(gridOf(screen)->markedSlot(), 0);
        // A selection that outlived the refusal would bring a second message here.
        clickCell(screen, 2, Qt::RightButton);
        EXPECT_EQ(messages.shown().size(), 1u) << "after a refusal nothing is selected";
        EXPECT_EQ(shownCell(screen, 1), QStringLiteral("语文\n王芳"));
    });
    // Both cells of the class and the teacher's own record are read back, so a swap written
    // halfway would show.
    EXPECT_EQ(classLesson(folder, 1, 1), "语文/王芳");
    EXPECT_EQ(classLesson(folder, 1, 2), "数学/李明");
    EXPECT_EQ(teacherLesson(folder, 3, 1), "语文/2101");
}

// Also covers both ends of the class list: moving on from there keeps the class, without a message
// and without wrapping round.
TEST_F(AdjustmentScreenTest, TheButtonsMoveThroughTheClassesAndAMoveDropsTheSelection) {
    ScriptedMessages messages;
    onScreen([&](QWidget* screen) {
        // Slot 3 holds the class meeting, which has no teacher and so could clash with nobody:
        // only a dropped selection can keep it out of the other class.
        clickCell(screen, 3, Qt::LeftButton);
        ASSERT_TRUE(clickButton(screen, QStringLiteral("previousButton")));
        EXPECT_EQ(boxText(screen, "classCodeBox"), QStringLiteral("2101")) << "the first class stays";
        EXPECT_EQ(gridOf(screen)->markedSlot(), 3) << "and so does its selection";
        clickButton(screen, QStringLiteral("nextButton"));
        EXPECT_EQ(boxText(screen, "classCodeBox"), QStringLiteral("2102"));
        EXPECT_EQ(boxText(screen, "classNameBox"), QStringLiteral("初一(2)班"));
        EXPECT_EQ(shownCell(screen, 2), QStringLiteral("语文\n王芳"));
        EXPECT_EQ(shownCell(screen, 3), QString());
        // Unlike the move that led nowhere, a real change of class clears the mark.
        EXPECT_EQ(gridOf(screen)->markedSlot(), 0);
        // The class meeting of 初一(1)班 must not land in 初一(2)班.
        clickCell(screen, 5, Qt::RightButton);
        EXPECT_EQ(shownCell(screen, 5), QString());
        clickButton(screen, QStringLiteral("nextButton"));
        EXPECT_EQ(boxText(screen, "classCodeBox"), QStringLiteral("2102")) << "the last class stays";
        clickButton(screen, QStringLiteral("firstButton"));
        EXPECT_EQ(boxText(screen, "classCodeBox"), QStringLiteral("2101"));
        clickButton(screen, QStringLiteral("lastButton"));
        EXPECT_EQ(boxText(screen, "classCodeBox"), QStringLiteral("2102"));
    });
    EXPECT_TRUE(messages.shown().empty());
    // The same lessons as in SetUp(): neither the moves nor the right click without a selection
    // wrote anything.
    EXPECT_EQ(allLessons(folder, tables::ClassTimetables),
              (std::vector<std::string>{"1:1=语文/王芳", "1:2=数学/李明", "1:3=班会/", "1:8=作文/王芳",
                                        "2:2=语文/王芳"}));
}

// Opens the pop-up three times, before a swap, after it and on a lesson without a teacher, to see
// that it follows the tables and leaves the selection alone.
TEST_F(AdjustmentScreenTest, ADoubleClickShowsTheTeachersWeekAndKeepsTheCellSelected) {
    onScreen([&](QWidget* screen) {
        // The pop-up is modal over a screen that is itself modal, so this call is nested in the
        // one of onScreen() and returns when the pop-up has closed.
        runWithWindow(
            QStringLiteral("ki24a"), [&] { doubleClickCell(screen, 1); },
            [](QWidget* week) {
                EXPECT_EQ(week->windowTitle(), QStringLiteral("教师任课查询"));
                EXPECT_EQ(boxText(week, "nameBox"), QStringLiteral("王芳"));
                EXPECT_FALSE(findAs<QLineEdit>(week, QStringLiteral("nameBox"))->isEnabled());
                // Slots 1, 2 and 8 gather her lessons from both classes; 3 and 49 are free. Only
                // the first pair spells out its type, from which the list takes the type of the
                // others.
                for (const auto& [slot, code] :
                     {std::pair{1, "2101"}, {2, "2102"}, {8, "2101"}, {3, ""}, {49, ""}}) {
                    auto* box = findAs<QLineEdit>(week, QStringLiteral("slotBox%1").arg(slot));
                    EXPECT_EQ(box->text(), QString::fromLatin1(code)) << slot;
                    EXPECT_FALSE(box->isEnabled()) << slot;
                }
                QStringList labels;
                for (const QLabel* label : week->findChildren<QLabel*>())
                    labels << label->text();
                for (const char* label : {"姓名:", "星期", "星期一", "星期日", "第一节", "第七节"})
                    EXPECT_TRUE(labels.contains(QString::fromUtf8(label))) << label;
                EXPECT_EQ(findAs<QPushButton>(week, QStringLiteral("backButton"))->text(),
                          QStringLiteral("&R返回"));
                QTest::keyClick(week, Qt::Key_Escape);
            });
        EXPECT_EQ(gridOf(screen)->markedSlot(), 1) << "the pop-up leaves the selection";
        // Swaps without a new left click, which works only if the selection made by the
        // double-click is still there.
        clickCell(screen, 4, Qt::RightButton);
        EXPECT_EQ(shownCell(screen, 4), QStringLiteral("语文\n王芳"));

        // After the swap the pop-up shows the entry at its new slot; "R返回" (Alt+R) closes it.
        runWithWindow(
            QStringLiteral("ki24a"), [&] { doubleClickCell(screen, 4); },
            [](QWidget* week) {
                EXPECT_EQ(boxText(week, "slotBox1"), QString());
                EXPECT_EQ(boxText(week, "slotBox4"), QStringLiteral("2101"));
                // An access key reaches a button only in the active window, so the key must not be
                // sent before the window is active.
                week->activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(week));
                QTest::keyClick(week, Qt::Key_R, Qt::AltModifier);
                // The key press closes the pop-up with a delay, so the test waits for it to
                // disappear.
                EXPECT_TRUE(QTest::qWaitFor([week] { return !week->isVisible(); }));
            });
        // A cell without teacher shows a week without name or class.
        runWithWindow(
            QStringLiteral("ki24a"), [&] { doubleClickCell(screen, 3); },
            [](QWidget* week) {
                EXPECT_EQ(boxText(week, "nameBox"), QString());
                EXPECT_EQ(boxText(week, "slotBox4"), QString());
                clickButton(week, QStringLiteral("backButton"));
            });
    });
    // Three pop-ups have been shown, yet one record is left: the work table is refilled for each
    // and does not grow.
    EXPECT_EQ(folder.table(tables::TeacherWeekView).recordCount(), 1);
    EXPECT_EQ(classLesson(folder, 1, 4), "语文/王芳");
}

// Enter selects, Space swaps, Ctrl+Enter shows the teacher's week; the access keys move between classes.
TEST_F(AdjustmentScreenTest, TheKeyboardAloneDoesWhatTheMouseDoes) {
    ScriptedMessages messages;
    onScreen([&](QWidget* screen) {
        screen->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen));
        QTableWidget* table = gridOf(screen)->table();
        // The grid has the focus from the start, so no click or Tab is needed before the first
        // key.
        EXPECT_EQ(QApplication::focusWidget(), table);
        gridOf(screen)->setCurrentSlot(2);
        QTest::keyClick(table, Qt::Key_Return);
        EXPECT_EQ(gridOf(screen)->markedSlot(), 2);
        // One column to the right is the same period a day later: slot 2 plus 7 is slot 9.
        QTest::keyClick(table, Qt::Key_Right); // to slot 9
        // Slot 9 is free in the class and for 李明, so the swap goes through.
        QTest::keyClick(table, Qt::Key_Space);
        EXPECT_EQ(shownCell(screen, 9), QStringLiteral("数学\n李明"));
        // The current cell is still slot 9, so the pop-up must show 李明 with the lesson at its new
        // place.
        runWithWindow(
            QStringLiteral("ki24a"), [&] { QTest::keyClick(table, Qt::Key_Return, Qt::ControlModifier); },
            [](QWidget* week) {
                week->activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(week));
                EXPECT_EQ(boxText(week, "nameBox"), QStringLiteral("李明"));
                EXPECT_EQ(boxText(week, "slotBox9"), QStringLiteral("2101"));
                QTest::keyClick(week, Qt::Key_Escape);
            });
        // The pop-up had taken the activation; the access keys below need it back on this screen.
        screen->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen));
        // An access key presses its button as a click does, the click landing a moment later.
        QTest::keyClick(screen, Qt::Key_N, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), findWidget(screen, QStringLiteral("nextButton")));
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return boxText(screen, "classCodeBox") == QStringLiteral("2102"); }));
        QTest::keyClick(screen, Qt::Key_T, Qt::AltModifier);
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return boxText(screen, "classCodeBox") == QStringLiteral("2101"); }));
    });
    EXPECT_TRUE(messages.shown().empty());
    // The class side and the teacher side are both read from disk: 李明, record 2, has the lesson at
    // slot 9 and nothing left at slot 2.
    EXPECT_EQ(classLesson(folder, 1, 9), "数学/李明");
    EXPECT_EQ(teacherLesson(folder, 2, 9), "数学/2101");
    EXPECT_EQ(teacherLesson(folder, 2, 2), "");
}

} // namespace
} // namespace tavrin::test
