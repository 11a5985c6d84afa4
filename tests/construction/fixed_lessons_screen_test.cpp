/*
 * Drives the fixed-lessons screen through its entry ki22 with clicks and keys, over a small school
 * written straight into the tables. The fixture fills the folder and closes it; onScreen then
 * opens the window, hands it to the test's callback and quits it, after which the test reads the
 * result from the tables. Expectations on widgets therefore belong inside the callback, and those
 * on what the screen saved belong after it. ScriptedMessages is set up before the step that raises
 * a message. Where the entry must refuse to open, ki22 is called directly, as there is no window
 * to work on.
 */
#include "construction/fixed_lessons_entry.h"
#include "tests/construction/fixed_lessons_fixture.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/scripted_messages.h"

#include "data/table_names.h"
#include "ui/message_box.h"
#include "ui/notice.h"
#include "ui/pick_list.h"
#include "ui/week_grid_widget.h"

#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using test::clickButton;
using test::findAs;
using test::ScriptedMessages;

// Three classes over two grades: 数学 is missing in 一(2)班, 体育 is taught there alone.
class FixedLessonsScreenTest : public test::ScreenFixture {
  protected:
    // 语文 and 班会 are the only courses common to all three classes, and the course lists expected
    // below rest on that. Each teacher has one class here, so this plan alone gives no clash of
    // teachers; a test that wants one writes it into the slot table itself.
    void SetUp() override {
        test::addPlannedClasses(
            folder, {{"1101",
                      "一(1)班",
                      30,
                      {{"k02", "语文", 6, "王芳"}, {"k03", "数学", 5, "李明"}, {"k39", "班会", 1, ""}}},
                     {"1102",
                      "一(2)班",
                      30,
                      {{"k02", "语文", 6, "张华"}, {"k10", "体育", 2, "赵强"}, {"k39", "班会", 1, ""}}},
                     {"2101",
                      "初一(1)班",
                      30,
                      {{"k02", "语文", 5, "孙丽"}, {"k03", "数学", 5, "周伟"}, {"k39", "班会", 1, ""}}}});
        // Closed so that the screen starts from the tables on disk and not from ones the set-up
        // still holds open.
        folder.closeAll();
    }

    // Opens the screen through its entry, lets `act` work on it, and leaves it by "C退出".
    void onScreen(const std::function<void(QWidget*)>& act) {
        // The first callback opens the window named ki22, the second works on it while it is up.
        test::runWithWindow(
            QStringLiteral("ki22"), [&] { ki22(context); },
            [&](QWidget* screen) {
                act(screen);
                // Reached even when an ASSERT in act fails, since that returns from act alone; the
                // screen is still left by its button.
                clickButton(screen, QStringLiteral("quitButton"));
            });
        folder.closeAll(); // what follows reads the tables from disk
    }
};

// Keeps the order of the drop-down, so comparing the result checks the order of the entries as
// well as their presence.
QStringList itemsOf(QWidget* screen, const QString& listName) {
    auto* list = findAs<ui::PickList>(screen, listName);
    QStringList items;
    for (int index = 0; index < list->count(); ++index)
        items << list->itemText(index);
    return items;
}

// isVisible is true only while the window itself is showing, so this tells something only inside
// an onScreen callback.
bool shown(QWidget* screen, const QString& name) {
    return test::findWidget(screen, name)->isVisible();
}

// Rows of the table are periods and columns are days, both counted from 0, while dayPeriodOfSlot
// counts from 1. With seven periods to a day, slot 9 is Tuesday's second period and so row 1,
// column 1. The click goes to the viewport because visualItemRect answers in viewport coordinates.
void clickCell(QWidget* screen, int slot, Qt::MouseButton button) {
    auto* grid = findAs<ui::WeekGridWidget>(screen, QStringLiteral("weekGrid"));
    const DayPeriod at = dayPeriodOfSlot(slot);
    QTableWidget* table = grid->table();
    QTest::mouseClick(table->viewport(), button, {},
                      table->visualItemRect(table->item(at.period - 1, at.day - 1)).center());
}

// The key works on the current cell, so the slot is made current first; without that the key would
// go to whichever cell was current before.
void pressOnCell(QWidget* screen, int slot, int key) {
    findAs<ui::WeekGridWidget>(screen, QStringLiteral("weekGrid"))->setCurrentSlot(slot);
    test::pressKey(screen, QStringLiteral("weekTable"), key);
}

QString cellText(QWidget* screen, int slot) {
    return findAs<ui::WeekGridWidget>(screen, QStringLiteral("weekGrid"))->cellText(slot);
}

// Walks each range from opening to the course list. 数学 is absent from the whole school and from 小一
// because 一(2)班 is not taught it, and 体育 appears for that class alone.
TEST_F(FixedLessonsScreenTest, EachRangeOffersWhatEveryOneOfItsClassesIsTaught) {
    const QStringList options{QStringLiteral("wholeSchoolOption"), QStringLiteral("gradeOption"),
                              QStringLiteral("classOption")};
    const struct {
        const char* what;
        QString option;
        QString list; // the grade or class drop-down, empty for the whole school
        QString choice;
        QStringList courses; // empty: the course drop-down is not brought up
    } cases[] = {
        {"whole school", options[0], {}, {}, {QStringLiteral("语文"), QStringLiteral("班会")}},
        {"grade 小一",
         options[1],
         QStringLiteral("gradeList"),
         QStringLiteral("小一"),
         {QStringLiteral("语文"), QStringLiteral("班会")}},
        {"class 一(2)班",
         options[2],
         QStringLiteral("classList"),
         QStringLiteral("一(2)班"),
         {QStringLiteral("语文"), QStringLiteral("体育"), QStringLiteral("班会")}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        // Each case opens a screen of its own, because a range once clicked disables the other two
        // and cannot be changed on the same screen.
        onScreen([&](QWidget* screen) {
            for (const char* hidden :
                 {"gradeLabel", "gradeList", "classLabel", "classList", "courseLabel", "courseList"})
                EXPECT_FALSE(shown(screen, QString::fromLatin1(hidden))) << hidden << " at opening";

            ASSERT_TRUE(clickButton(screen, each.option));
            for (const QString& option : options)
                EXPECT_EQ(findAs<QRadioButton>(screen, option)->isEnabled(), option == each.option)
                    << option.toStdString();
            // Grade and class ranges need a second choice before the course list comes up; the
            // whole school has none, so its course list must show straight after the click.
            if (!each.list.isEmpty()) {
                const QString label = each.list == QStringLiteral("gradeList") ? QStringLiteral("gradeLabel")
                                                                               : QStringLiteral("classLabel");
                EXPECT_TRUE(shown(screen, each.list));
                EXPECT_TRUE(shown(screen, label));
                EXPECT_FALSE(shown(screen, QStringLiteral("courseList"))) << "no course before the choice";
                EXPECT_TRUE(test::chooseItem(screen, each.list, each.choice));
            }
            EXPECT_TRUE(shown(screen, QStringLiteral("courseList")));
            EXPECT_EQ(findAs<QLabel>(screen, QStringLiteral("courseLabel"))->text(),
                      QStringLiteral("固定课时选择"));
            EXPECT_EQ(itemsOf(screen, QStringLiteral("courseList")), each.courses);
        });
    }
}

// 初一 has the single class 2101, so its list holds all three courses; 小一 has two classes and loses
// 数学.
TEST_F(FixedLessonsScreenTest, AnotherGradeRebuildsTheCoursesAndTheCellsKeepTheirCourse) {
    onScreen([](QWidget* screen) {
        clickButton(screen, QStringLiteral("gradeOption"));
        EXPECT_EQ(itemsOf(screen, QStringLiteral("gradeList")),
                  (QStringList{QStringLiteral("小一"), QStringLiteral("初一")}));
        test::chooseItem(screen, QStringLiteral("gradeList"), QStringLiteral("初一"));
        EXPECT_EQ(itemsOf(screen, QStringLiteral("courseList")),
                  (QStringList{QStringLiteral("语文"), QStringLiteral("数学"), QStringLiteral("班会")}));
        test::chooseItem(screen, QStringLiteral("courseList"), QStringLiteral("数学"));
        clickCell(screen, 8, Qt::LeftButton);
        test::chooseItem(screen, QStringLiteral("gradeList"), QStringLiteral("小一"));
        EXPECT_EQ(itemsOf(screen, QStringLiteral("courseList")),
                  (QStringList{QStringLiteral("语文"), QStringLiteral("班会")}));
        // 数学 is no longer offered for 小一, yet the cell filled under 初一 still holds it: a change of
        // grade rebuilds the list and leaves the grid alone.
        EXPECT_EQ(cellText(screen, 8), QStringLiteral("数学"));
    });
}

// Fills two cells that stay, 班会 in slot 1 by mouse and 语文 in slot 9 by the Return key, and two
// that are cleared again, so that both ways of filling and both ways of clearing are tried before
// the confirmation.
TEST_F(FixedLessonsScreenTest, ConfirmedCellsArePinnedAndClosingKeepsThem) {
    ScriptedMessages messages;
    onScreen([&](QWidget* screen) {
        clickButton(screen, QStringLiteral("wholeSchoolOption"));
        EXPECT_EQ(findAs<QTableWidget>(screen, QStringLiteral("weekTable"))->item(0, 0)->toolTip(),
                  QStringLiteral("左击(或回车)选定课时，右击(或空格)还原为空"));
        test::chooseItem(screen, QStringLiteral("courseList"), QStringLiteral("班会"));
        clickCell(screen, 1, Qt::LeftButton);
        test::chooseItem(screen, QStringLiteral("courseList"), QStringLiteral("语文"));
        pressOnCell(screen, 9, Qt::Key_Return);
        // Filled, then emptied again before the confirmation: nothing is pinned there.
        clickCell(screen, 3, Qt::LeftButton);
        clickCell(screen, 3, Qt::RightButton);
        // The same fill and clear by keyboard: the keypad's Enter fills as Return does, and the
        // space bar empties as the right button does.
        pressOnCell(screen, 4, Qt::Key_Enter);
        pressOnCell(screen, 4, Qt::Key_Space);
        EXPECT_EQ(cellText(screen, 9), QStringLiteral("语文"));
        EXPECT_EQ(cellText(screen, 3), QString());

        clickButton(screen, QStringLiteral("okButton"));
        EXPECT_EQ(ui::currentNotice(), QStringLiteral("正在固定课时！"));
        // One message only; with no pin refused, its text is the completion line and nothing more.
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.last().text, QStringLiteral("全校课时固定已完成！"));
        EXPECT_EQ(messages.last().title, QStringLiteral("提示"));
        EXPECT_EQ(messages.last().style, ui::StyleOkInformation);
        // The cells go empty once confirmed, so a second confirmation would not pin the same
        // lessons again.
        for (int slot : {1, 9})
            EXPECT_EQ(cellText(screen, slot), QString()) << "the cells are emptied";
        EXPECT_FALSE(findAs<QRadioButton>(screen, QStringLiteral("gradeOption"))->isEnabled())
            << "the range stays";
    });

    for (const auto& [code, teacher] : {std::pair{"1101", "王芳"}, {"1102", "张华"}, {"2101", "孙丽"}}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(test::slotLesson(folder, code, 1), "班会/");
        EXPECT_EQ(test::slotLesson(folder, code, 9), std::string("语文/") + teacher);
        EXPECT_EQ(test::slotLesson(folder, code, 3), "");
        EXPECT_EQ(test::slotLesson(folder, code, 4), "");
        // 班会 had one period, so pinning it once takes its load record away, which periodsLeft
        // reports as -1.
        EXPECT_EQ(test::periodsLeft(folder, code, "班会"), -1);
    }
    // Three classes with two pinned slots each make six records, written when the screen was quit.
    const Table& kept = folder.table(tables::KeptFixedLessons);
    EXPECT_EQ(kept.recordCount(), 6) << "the kept lessons are the six taken slots";
}

// Brings about all three reasons for a refusal in one confirmation. Slot 5 is taken in 1102. Slot
// 6 is taken in 1101 by 孙丽, who also teaches 语文 in 2101, so 2101 is refused there too. 2101 then
// uses its 5 periods in slots 5, 7, 8, 9 and 10 and has none for slot 11. 1101 and 1102 each lose
// one slot of seven and place exactly their 6 periods, so neither runs out.
TEST_F(FixedLessonsScreenTest, PinsAClassCouldNotTakeAreToldAfterTheCompletion) {
    Table& slotTable = folder.table(tables::SlotTable);
    // The key is the class code followed by the slot in two digits: 110205 is slot 5 of 1102.
    for (const auto& [key, teacher] : {std::pair{"110205", "张华"}, {"110106", "孙丽"}}) {
        const int number = slotTable.seek(fields::SlotKey, key);
        slotTable.setText(number, fields::Course, gbk("作文"));
        slotTable.setText(number, fields::SlotTeacher, gbk(teacher));
        slotTable.setText(number, fields::SlotTaken, "*");
    }
    folder.closeAll();
    ScriptedMessages messages;
    onScreen([](QWidget* screen) {
        clickButton(screen, QStringLiteral("wholeSchoolOption"));
        test::chooseItem(screen, QStringLiteral("courseList"), QStringLiteral("语文"));
        // The chosen course stays selected between clicks, so one choice fills all seven cells.
        for (int slot : {5, 6, 7, 8, 9, 10, 11})
            clickCell(screen, slot, Qt::LeftButton);
        clickButton(screen, QStringLiteral("okButton"));
    });

    // One message: the completion, and with it every pin a class did not get.
    ASSERT_EQ(messages.shown().size(), 1u);
    // The refusals are listed by slot first and by class within a slot, which is why 一(2)班 comes
    // before 一(1)班.
    EXPECT_EQ(messages.last().text, QStringLiteral("全校课时固定已完成！\n\n"
                                                   "以下课时没有固定：\n"
                                                   "一(2)班 星期一第五节 语文：这一节已经有课\n"
                                                   "一(1)班 星期一第六节 语文：这一节已经有课\n"
                                                   "初一(1)班 星期一第六节 语文：孙丽这一节已在别的班上课\n"
                                                   "初一(1)班 星期二第四节 语文：这门课已没有课时可排"));
    EXPECT_EQ(messages.last().title, QStringLiteral("提示"));
    EXPECT_EQ(messages.last().style, ui::StyleOkInformation);
    EXPECT_EQ(test::slotLesson(folder, "1102", 5), "作文/张华");
    EXPECT_EQ(test::slotLesson(folder, "1102", 6), "语文/张华");
    EXPECT_EQ(test::slotLesson(folder, "2101", 5), "语文/孙丽");
}

// The kept lesson belongs to class 3101, which the plan does not hold, so no taken slot can
// replace it.
TEST_F(FixedLessonsScreenTest, ClosingByTheCloseBoxKeepsTheTakenSlotsToo) {
    test::appendRows(folder.table(tables::KeptFixedLessons), {{{fields::SlotClassCode, "3101"},
                                                               {fields::SlotKey, "310101"},
                                                               {fields::Course, "旧课"},
                                                               {fields::SlotTaken, "*"}}});
    Table& slotTable = folder.table(tables::SlotTable);
    slotTable.setText(slotTable.seek(fields::SlotKey, "210105"), fields::SlotTaken, "*");
    folder.closeAll();

    // onScreen would press the quit button, so the window is opened here directly and shut by
    // close().
    test::runWithWindow(
        QStringLiteral("ki22"), [&] { ki22(context); }, [](QWidget* screen) { screen->close(); });
    folder.closeAll();

    // The taken slot, and the lesson kept before, which nothing took the place of.
    const Table& kept = folder.table(tables::KeptFixedLessons);
    // The slot taken now comes first and the lesson kept before follows it.
    ASSERT_EQ(kept.recordCount(), 2);
    EXPECT_EQ(kept.text(1, fields::SlotKey), "210105");
    EXPECT_EQ(kept.text(2, fields::SlotKey), "310101");
}

// Two confirmations on one screen: the first, without a range, is refused and leaves the screen
// open with the focus on the first range; the second, with a grade range but no grade, ends in the
// plain completion message and pins nothing.
TEST_F(FixedLessonsScreenTest, NoRangeIsRefusedAndAGradeNotChosenPinsNothing) {
    ScriptedMessages messages;
    onScreen([&](QWidget* screen) {
        clickButton(screen, QStringLiteral("okButton"));
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.last().text,
                  QStringLiteral("错误！没有选择范围[全校]或[各年级]或[各班]！\n\n请重新运行。"));
        EXPECT_EQ(messages.last().title, QStringLiteral("警告"));
        EXPECT_EQ(messages.last().style, ui::StyleOkExclamation);
        EXPECT_EQ(screen->focusWidget(), test::findWidget(screen, QStringLiteral("wholeSchoolOption")));

        clickButton(screen, QStringLiteral("gradeOption"));
        clickCell(screen, 2, Qt::LeftButton);
        EXPECT_EQ(cellText(screen, 2), QString()) << "no course chosen, nothing to put";
        clickButton(screen, QStringLiteral("okButton"));
        EXPECT_EQ(messages.last().text, QStringLiteral("课时固定已完成！"));
    });
    const Table& slotTable = folder.table(tables::SlotTable);
    // Neither confirmation may have taken a slot, in any class.
    EXPECT_EQ(
        slotTable.count([](const Record& record) { return textEqual(record.text(fields::SlotTaken), "*"); }),
        0);
}

TEST_F(FixedLessonsScreenTest, EntryRebuildsTheGradeListAndRefusesAnEmptyClassList) {
    // Opening the screen and leaving it is enough to rebuild the grade list; no range has to be
    // clicked.
    onScreen([](QWidget*) {});
    const Table& grades = folder.table(tables::GradeList);
    ASSERT_EQ(grades.recordCount(), 2);
    EXPECT_EQ(utf8FromGbk(trimRight(grades.text(1, fields::ClassName))), "小一");
    EXPECT_EQ(trimRight(grades.text(2, fields::ClassCode)), "21");
    folder.closeAll();

    // With no class in the list the entry tells so and returns without a window, hence the direct
    // call of ki22 below.
    folder.table(tables::ClassPlan).empty();
    folder.closeAll();
    ScriptedMessages messages;
    ki22(context);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("没有录入计划数据！"));
    EXPECT_EQ(messages.last().title, QStringLiteral("警告"));
    EXPECT_EQ(messages.last().style, ui::StyleOkExclamation);
    EXPECT_EQ(test::topLevelNamed(QStringLiteral("ki22")), nullptr);
}

// A failed generation run leaves its handled marks in the load list; pinning would pack them away and let
// a later run build on the half-placed timetable, so the screen does not open until a new initialisation.
TEST_F(FixedLessonsScreenTest, EntryRefusesTheTablesAFailedGenerationRunLeft) {
    // One record marked as deleted is enough to stand for the handled marks of a failed run.
    folder.table(tables::LoadList).setDeleted(1, true);
    folder.closeAll();
    ScriptedMessages messages;
    ki22(context);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.last().text,
              QStringLiteral(
                  "上次课表自动生成没有完成，课表只排了一部分！\n\n请先重新初始化新课表，再设置固定课时。"));
    EXPECT_EQ(messages.last().title, QStringLiteral("警告"));
    EXPECT_EQ(test::topLevelNamed(QStringLiteral("ki22")), nullptr);
    // The refusal must leave the mark in place; were it packed away, the next opening would no
    // longer recognise the failed run.
    EXPECT_TRUE(folder.table(tables::LoadList).isDeleted(1));
}

} // namespace
} // namespace tavrin
