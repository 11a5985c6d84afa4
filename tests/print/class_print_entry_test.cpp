/*
 * Drives the ki41 print choice screen from its options to the preview it asks for. Confirming with
 * all classes leads straight to a preview of the class timetables; a grade or a class goes through
 * a second screen, whose choice fills the ClassSelection table that is then previewed. The
 * recorder in the fixture catches each request, so no preview window opens, and takeOne empties
 * it, so a preview has to be taken before the next one is asked for. The remaining tests cover the
 * empty timetable, the size the screen opens on, cancelling and the keyboard.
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

// Keeps the order of the list, so comparing the result checks the sorting as well as the contents.
QStringList itemsOf(QWidget* screen) {
    auto* list = test::findAs<ui::PickList>(screen, QStringLiteral("pickList"));
    QStringList items;
    for (int index = 0; index < list->count(); ++index)
        items << list->itemText(index);
    return items;
}

// Three classes over two grades, stored out of class-code order.
class ClassPrintEntryTest : public test::ScreenFixture {
  protected:
    // By class code the order is 1101, 1102, 2101, the exact reverse of the stored one, so a list
    // left unsorted shows up at once. The sole lesson is in slot 1, which fits a week of five
    // days.
    void SetUp() override {
        test::addClasses(folder, {{"2101", "初一(1)班", {{1, {"语文", "王芳"}}}},
                                  {"1102", "三(2)班", {}},
                                  {"1101", "三(1)班", {}}});
        folder.closeAll();
    }

    // Opens ki41, chooses the range and size options and confirms; `then` works on the screen it opens.
    void confirmOnChoice(const QString& rangeOption, const QString& sizeOption,
                         const std::function<void()>& then = {}) {
        runWithWindow(
            QStringLiteral("ki41"), [&] { ki41(context); },
            [&](QWidget* screen) {
                // These are the options the screen opens with: the whole school, and five days
                // because the lesson in slot 1 needs no longer week.
                EXPECT_TRUE(test::findAs<QRadioButton>(screen, QStringLiteral("allOption"))->isChecked());
                EXPECT_TRUE(
                    test::findAs<QRadioButton>(screen, QStringLiteral("fiveDaysOption"))->isChecked());
                test::findAs<QRadioButton>(screen, rangeOption)->click();
                test::findAs<QRadioButton>(screen, sizeOption)->click();
                // A given `then` takes the place of the click on OK, so it has to confirm the
                // screen itself.
                if (then)
                    then();
                else
                    clickButton(screen, QStringLiteral("okButton"));
            });
    }

    // As a member it sets its hook before the test body runs and clears it when the fixture is
    // destroyed. Tests that expect no preview check that its list is still empty.
    test::PreviewRecorder previews;
};

TEST_F(ClassPrintEntryTest, NoClassTimetableIsToldAndOpensNothing) {
    // Takes away the classes SetUp stored, leaving the table in place but without records.
    folder.table(tables::ClassTimetables).empty();
    folder.closeAll();
    // Has to exist before ki41 runs, as the warning is given during that call and is read from
    // here afterwards.
    test::ScriptedMessages messages;
    test::expectNoWindow([&] { ki41(context); });
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("没有生成课表！"));
    EXPECT_EQ(messages.last().title, QStringLiteral("警告"));
    EXPECT_EQ(messages.last().style, ui::StyleOkExclamation);
}

TEST_F(ClassPrintEntryTest, AllClassesPreviewTheSizesLayoutOverTheClassTimetableInClassCodeOrder) {
    const struct {
        const char* size;
        const char* layout;
    } cases[] = {{"fiveDaysOption", "ki41"}, {"sixDaysOption", "ki41a"}, {"sevenDaysOption", "ki41b"}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.layout);
        confirmOnChoice(QStringLiteral("allOption"), QString::fromLatin1(each.size));
        const test::PreviewRecorder::Preview preview = previews.takeOne();
        // The request names the class code as the order, and the names below prove it was
        // followed: in stored order 初一(1)班 would come first.
        EXPECT_EQ(preview.request,
                  (ReportRequest{each.layout, tables::ClassTimetables, fields::ClassCode, {}}));
        EXPECT_EQ(preview.names, (QStringList{QStringLiteral("三(1)班"), QStringLiteral("三(2)班"),
                                              QStringLiteral("初一(1)班")}));
    }
}

// Two modal screens are nested here. OK on the choice screen opens the selection screen, all the
// checks run inside that one, and quitting it brings control back to the choice screen's handler.
// Each range is tried with each size, as every pair has a screen name of its own, while the layout
// follows from the size alone.
TEST_F(ClassPrintEntryTest, GradeAndClassScreensPutTheChoiceIntoKibjAndPreviewTheirLayout) {
    const struct {
        const char* range;
        const char* size;
        const char* screen;
        const char* label;
        QStringList items;
        const char* layout;
    } cases[] = {
        {"gradeOption",
         "fiveDaysOption",
         "ki41d",
         "年级选择",
         {QStringLiteral("小三"), QStringLiteral("初一")},
         "ki41"},
        {"gradeOption",
         "sixDaysOption",
         "ki41e",
         "年级选择",
         {QStringLiteral("小三"), QStringLiteral("初一")},
         "ki41a"},
        {"gradeOption",
         "sevenDaysOption",
         "ki41f",
         "年级选择",
         {QStringLiteral("小三"), QStringLiteral("初一")},
         "ki41b"},
        {"classOption",
         "fiveDaysOption",
         "ki41g",
         "班级选择",
         {QStringLiteral("三(1)班"), QStringLiteral("三(2)班"), QStringLiteral("初一(1)班")},
         "ki41"},
        {"classOption",
         "sixDaysOption",
         "ki41h",
         "班级选择",
         {QStringLiteral("三(1)班"), QStringLiteral("三(2)班"), QStringLiteral("初一(1)班")},
         "ki41a"},
        {"classOption",
         "sevenDaysOption",
         "ki41i",
         "班级选择",
         {QStringLiteral("三(1)班"), QStringLiteral("三(2)班"), QStringLiteral("初一(1)班")},
         "ki41b"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.screen);
        // The string_view makes this compare the characters; == on two char pointers would compare
        // addresses.
        const bool byGrade = std::string_view(each.range) == "gradeOption";
        QWidget* choiceScreen = nullptr;
        confirmOnChoice(QString::fromLatin1(each.range), QString::fromLatin1(each.size), [&] {
            // Has to be read before OK is clicked: from then on the selection screen is the active
            // modal window.
            choiceScreen = QApplication::activeModalWidget();
            runWithWindow(
                QString::fromLatin1(each.screen),
                [&] { clickButton(choiceScreen, QStringLiteral("okButton")); },
                [&](QWidget* screen) {
                    EXPECT_EQ(screen->windowTitle(), QStringLiteral("班级课表打印"));
                    EXPECT_EQ(test::findAs<QLabel>(screen, QStringLiteral("pickLabel"))->text(),
                              QString::fromUtf8(each.label));
                    // 小三 stands once for its two classes and comes before 初一, although a class of
                    // 初一 is stored first.
                    EXPECT_EQ(itemsOf(screen), each.items);
                    EXPECT_EQ(test::findWidget(screen, QStringLiteral("pickList"))->toolTip(),
                              QStringLiteral("选择打印班级"));
                    EXPECT_EQ(test::findWidget(screen, QStringLiteral("okButton"))->toolTip(),
                              QStringLiteral("开始打印"));
                    EXPECT_EQ(test::findWidget(screen, QStringLiteral("quitButton"))->toolTip(),
                              QStringLiteral("退出返回"));

                    // OK without a choice must leave the screen open too, as the steps below go on
                    // using it.
                    clickButton(screen, QStringLiteral("okButton"));
                    EXPECT_TRUE(previews.previews.empty()) << "nothing chosen, nothing done";

                    // 三(2)班 is the second item of its list, so a screen that simply took the first
                    // one would fail the checks below.
                    const QString first = byGrade ? QStringLiteral("小三") : QStringLiteral("三(2)班");
                    ASSERT_TRUE(test::chooseItem(screen, QStringLiteral("pickList"), first));
                    clickButton(screen, QStringLiteral("okButton"));
                    test::PreviewRecorder::Preview preview = previews.takeOne();
                    // This request names no order field, yet the two classes of 小三 must come out
                    // as 三(1)班, 三(2)班, the reverse of how they are stored.
                    EXPECT_EQ(preview.request, (ReportRequest{each.layout, tables::ClassSelection, {}, {}}));
                    const QStringList chosenClasses =
                        byGrade ? QStringList{QStringLiteral("三(1)班"), QStringLiteral("三(2)班")}
                                : QStringList{QStringLiteral("三(2)班")};
                    EXPECT_EQ(preview.names, chosenClasses);

                    // The screen stays open: the next choice replaces kibj.
                    ASSERT_TRUE(
                        test::chooseItem(screen, QStringLiteral("pickList"),
                                         byGrade ? QStringLiteral("初一") : QStringLiteral("初一(1)班")));
                    clickButton(screen, QStringLiteral("okButton"));
                    preview = previews.takeOne();
                    EXPECT_EQ(preview.names, QStringList{QStringLiteral("初一(1)班")});
                    // Had the second choice been added to the first, the table would hold 3
                    // records for a grade or 2 for a class.
                    EXPECT_EQ(folder.table(tables::ClassSelection).recordCount(), 1);
                    // The lesson in slot 1 has to come along with the class: the course, two
                    // blanks and the teacher.
                    EXPECT_EQ(test::fieldText(folder.table(tables::ClassSelection), 1, slotFieldName(1)),
                              "语文  王芳");
                    clickButton(screen, QStringLiteral("quitButton"));
                });
            // Reached when the selection screen has closed. No further button of the choice screen
            // is clicked, so it must have closed by itself.
            EXPECT_FALSE(choiceScreen->isVisible()) << "the choice screen closes with its selection screen";
        });
    }
}

TEST_F(ClassPrintEntryTest, TheSizeOpensOnTheShortestWeekThatShowsEveryLesson) {
    // Record 3 is 三(1)班, which has no lessons of its own. Emptying its slot after each case
    // therefore leaves just the lesson in slot 1 of record 1, which never asks for more than five
    // days.
    test::expectTheSizeOpensOnTheWeekOfEveryLesson(folder, tables::ClassTimetables, 3,
                                                   classCell(gbk("体育"), gbk("李明")),
                                                   QStringLiteral("ki41"), [&] { ki41(context); });
}

TEST_F(ClassPrintEntryTest, CancelClosesTheChoiceWithoutPreview) {
    runWithWindow(
        QStringLiteral("ki41"), [&] { ki41(context); },
        [](QWidget* screen) { clickButton(screen, QStringLiteral("cancelButton")); });
    EXPECT_TRUE(previews.previews.empty());
}

TEST_F(ClassPrintEntryTest, TheKeyboardAloneChoosesAndConfirms) {
    runWithWindow(
        QStringLiteral("ki41"), [&] { ki41(context); },
        [&](QWidget* screen) {
            // Keys are sent to the focus widget, and there is none until the window is active, so
            // the test waits for that first.
            screen->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
            auto* seven = test::findAs<QRadioButton>(screen, QStringLiteral("sevenDaysOption"));
            // From the first size, two presses of Down pass six days and reach seven; each arrow
            // moves the focus and the choice together.
            test::findWidget(screen, QStringLiteral("fiveDaysOption"))->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            EXPECT_TRUE(seven->isChecked()) << "arrows move through the sizes";
            // The focus is still on a size option, so Return has to confirm the screen without a
            // move to the OK button.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
    EXPECT_EQ(previews.takeOne().request.layoutName, "ki41b");
}

// Choosing here changes no data, so the keys work as in every desktop program: Tab and Shift+Tab land on
// the chosen option of a group, and the arrow keys choose.
TEST_F(ClassPrintEntryTest, TabLandsOnTheChosenOptionAndTheArrowsChoose) {
    // The steps form one walk, each starting where the one before left the focus, so their order
    // matters. `focused` is where the key must land; `range` and `size` are the options that must
    // be chosen afterwards. Once six days is chosen, Tab from the range group goes to
    // sixDaysOption and not to the first size, and Shift+Tab from OK does the same.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* focused;
        const char* range;
        const char* size;
    } steps[] = {
        {Qt::Key_Tab, Qt::ShiftModifier, "fiveDaysOption", "allOption", "fiveDaysOption"},
        {Qt::Key_Down, Qt::NoModifier, "sixDaysOption", "allOption", "sixDaysOption"},
        {Qt::Key_Tab, Qt::ShiftModifier, "allOption", "allOption", "sixDaysOption"},
        {Qt::Key_Down, Qt::NoModifier, "gradeOption", "gradeOption", "sixDaysOption"},
        {Qt::Key_Down, Qt::NoModifier, "classOption", "classOption", "sixDaysOption"},
        {Qt::Key_Up, Qt::NoModifier, "gradeOption", "gradeOption", "sixDaysOption"},
        {Qt::Key_Tab, Qt::NoModifier, "sixDaysOption", "gradeOption", "sixDaysOption"},
        {Qt::Key_Tab, Qt::NoModifier, "okButton", "gradeOption", "sixDaysOption"},
        {Qt::Key_Tab, Qt::ShiftModifier, "sixDaysOption", "gradeOption", "sixDaysOption"},
        {Qt::Key_Tab, Qt::ShiftModifier, "gradeOption", "gradeOption", "sixDaysOption"},
    };
    runWithWindow(
        QStringLiteral("ki41"), [&] { ki41(context); },
        [&](QWidget* screen) {
            screen->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
            // The walk begins on OK, behind both groups, so the first Shift+Tab enters the sizes
            // from the back.
            test::findWidget(screen, QStringLiteral("okButton"))->setFocus(Qt::TabFocusReason);
            for (const auto& step : steps) {
                SCOPED_TRACE(step.focused);
                QTest::keyClick(QApplication::focusWidget(), step.key, step.modifiers);
                // Stops before the next line would read the name of a null widget.
                ASSERT_TRUE(QApplication::focusWidget());
                EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), step.focused);
                EXPECT_TRUE(test::findAs<QRadioButton>(screen, QString::fromLatin1(step.range))->isChecked());
                EXPECT_TRUE(test::findAs<QRadioButton>(screen, QString::fromLatin1(step.size))->isChecked());
            }
            // The steps never confirm the screen, so it has to be closed here for ki41 to return.
            clickButton(screen, QStringLiteral("cancelButton"));
        });
}

} // namespace
} // namespace tavrin
