/*
 * Drives the query screen of ki31 and the result window ki31a that it opens. The windows nest:
 * onQueryScreen runs an act on the query screen, and within it a press of the OK button opens the
 * result, which has an act of its own and is left by Esc before the query goes on.
 * readAndLeaveResult copies the shown texts into a ShownResult, so that they can be checked after
 * the window is gone. The remaining tests cover the refusal without a timetable, confirming with
 * no course chosen, and the held first column with its keyboard handling.
 */
#include "query/frozen_column_table_widget.h"
#include "query/venue_query_entry.h"

#include "tests/support/screen_fixture.h"
#include "tests/support/scripted_messages.h"

#include "ui/message_box.h"
#include "ui/pick_list.h"

#include "data/table_names.h"
#include "data/week_grid.h"
#include "dbf/gbk_text.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using test::clickButton;
using test::findAs;
using test::ScriptedMessages;

// Slot n stands in column FirstSlotColumn + n - 1: slot 3 in column 4, and slot 49 in column 50,
// the last of 51.
constexpr int FirstSlotColumn = 2; // 全班级代码, 班级名称, then the slots

// Two classes with 体育 in slot 3, one with 语文 in slot 1.
class VenueQueryScreenTest : public test::ScreenFixture {
  protected:
    // The plan and the timetable both get the two classes, under the same codes. Names go to
    // appendRows as UTF-8 but to setText through gbk.
    void SetUp() override {
        test::appendRows(folder.table(tables::ClassPlan),
                         {{{fields::ClassCode, "1101"}, {fields::ClassName, "一(1)班"}},
                          {{fields::ClassCode, "1102"}, {fields::ClassName, "一(2)班"}}});
        Table& timetable = folder.table(tables::ClassTimetables);
        for (const char* code : {"1101", "1102"}) {
            const int record = timetable.appendBlank();
            timetable.setText(record, fields::ClassCode, code);
            // Records count from 1, so the first code gets the first name.
            timetable.setText(record, fields::ClassName, gbk(record == 1 ? "一(1)班" : "一(2)班"));
            timetable.setText(record, slotFieldName(3), classCell(gbk("体育"), gbk("赵强")));
        }
        timetable.setText(1, slotFieldName(1), classCell(gbk("语文"), gbk("王芳")));
        folder.closeAll();
    }

    // The quit button is pressed after act returns, also when a failed ASSERT ended act early. An
    // act must therefore leave the query screen open and close any result it opened.
    void onQueryScreen(const std::function<void(QWidget*)>& act) {
        test::runWithWindow(
            QStringLiteral("ki31"), [&] { ki31(context); },
            [&](QWidget* screen) {
                act(screen);
                clickButton(screen, QStringLiteral("quitButton"));
            });
    }
};

// The access key of "S确定", pressed while the focus stays in the course list. The key presses the button
// as a click that shows it pressed for a moment; this returns once the click is through.
void pressAltS(QWidget* screen) {
    // Qt serves access keys only in the active window, so the key is not sent before the window
    // has become active.
    screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    auto* button = findAs<QAbstractButton>(screen, QStringLiteral("okButton"));
    test::pressKey(screen, QStringLiteral("courseList"), Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(button->isDown()) << "the access key reached the button";
    // The button is released later, by a timer, so events have to keep running here; a plain loop
    // on isDown() would never end.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !button->isDown(); }));
}

// What a result screen shows, read while it is up; it is then closed by Esc.
struct ShownResult {
    // The rows of the whole result, the summary included. firstRow holds that summary, and
    // secondRow the first class of the plan.
    int rows = 0;
    QStringList headers;
    QStringList firstRow;
    QStringList secondRow;
    bool editable = false;
};

// Everything is copied as strings before Esc is sent, because the view and its model belong to a
// window that is about to close.
ShownResult readAndLeaveResult(QWidget* result) {
    ShownResult shown;
    auto* view = findAs<FrozenColumnTableWidget>(result, QStringLiteral("resultView"));
    const QAbstractItemModel* model = view->model();
    shown.rows = model->rowCount();
    for (int column = 0; column < model->columnCount(); ++column) {
        shown.headers << model->headerData(column, Qt::Horizontal).toString();
        shown.firstRow << model->index(0, column).data().toString();
        shown.secondRow << model->index(1, column).data().toString();
        // One cell with the editable flag in any row is enough to set the field, so false at the
        // end covers the whole table.
        for (int row = 0; row < shown.rows; ++row)
            shown.editable = shown.editable || (model->flags(model->index(row, column)) & Qt::ItemIsEditable);
    }
    test::pressKey(result, {}, Qt::Key_Escape);
    return shown;
}

TEST_F(VenueQueryScreenTest, NoTimetableIsToldAndNoScreenOpens) {
    folder.table(tables::ClassTimetables).empty();
    // Opens the catalogue beforehand, so that the last check shows ki31 closing even a table that
    // was already open when it refused.
    folder.table(tables::CourseCatalogue);
    ScriptedMessages messages;
    // Called directly and not through runWithWindow, since no window is expected; the call comes
    // back once the message has been answered.
    ki31(context);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("没有生成课表！"));
    EXPECT_EQ(messages.last().title, QStringLiteral("警告"));
    EXPECT_EQ(messages.last().style, ui::StyleOkExclamation);
    EXPECT_FALSE(folder.isOpen(tables::ClassTimetables));
    EXPECT_FALSE(folder.isOpen(tables::CourseCatalogue));
}

TEST_F(VenueQueryScreenTest, OffersTheCoursesWithNoneChosenAndConfirmingWithoutOneDoesNothing) {
    ScriptedMessages messages;
    // Watches for result windows during the whole test. The count of 0 at the end is what proves
    // that neither way of confirming opened one.
    test::WindowCloser results(QStringLiteral("ki31a"));
    onQueryScreen([&](QWidget* screen) {
        EXPECT_EQ(screen->windowTitle(), QStringLiteral("同一时间课时查询"));
        EXPECT_EQ(findAs<QLabel>(screen, QStringLiteral("courseLabel"))->text(),
                  QStringLiteral("请选择科目"));
        auto* courses = findAs<ui::PickList>(screen, QStringLiteral("courseList"));
        EXPECT_EQ(courses->toolTip(), QStringLiteral("单击箭头选择科目"));
        EXPECT_EQ(courses->currentIndex(), -1);
        // An ASSERT because the lines below reach for items 0 and 39, the two ends of the list.
        ASSERT_EQ(courses->count(), 40);
        EXPECT_EQ(courses->itemText(0), QStringLiteral("政治"));
        EXPECT_EQ(courses->itemText(39), QStringLiteral("打扫"));
        EXPECT_EQ(findAs<QWidget>(screen, QStringLiteral("okButton"))->toolTip(), QStringLiteral("确定"));
        EXPECT_EQ(findAs<QWidget>(screen, QStringLiteral("quitButton"))->toolTip(),
                  QStringLiteral("结束此操作"));
        // Both ways to confirm are tried with nothing chosen, first the click and then the access
        // key. The screen must stay up and no message may appear.
        EXPECT_TRUE(clickButton(screen, QStringLiteral("okButton")));
        pressAltS(screen);
        EXPECT_TRUE(screen->isVisible());
    });
    EXPECT_EQ(results.closed(), 0);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(VenueQueryScreenTest, EachQueryShowsItsCourseReadOnlyAndClosingTheResultReturnsForTheNext) {
    // Declared outside the acts, so that the checks can be made when all windows are closed.
    ShownResult first;
    ShownResult second;
    onQueryScreen([&](QWidget* screen) {
        ASSERT_TRUE(test::chooseItem(screen, QStringLiteral("courseList"), QStringLiteral("体育")));
        test::runWithWindow(
            QStringLiteral("ki31a"), [&] { clickButton(screen, QStringLiteral("okButton")); },
            [&](QWidget* result) {
                EXPECT_EQ(result->windowTitle(), QStringLiteral("同一时间课时查询"));
                first = readAndLeaveResult(result);
            });
        // Leaving the result must lead back to the same query screen with the choice kept, not end
        // the whole query.
        EXPECT_TRUE(screen->isVisible()) << "back at the query";
        EXPECT_EQ(findAs<ui::PickList>(screen, QStringLiteral("courseList"))->currentText(),
                  QStringLiteral("体育"));

        ASSERT_TRUE(test::chooseItem(screen, QStringLiteral("courseList"), QStringLiteral("语文")));
        // The second query is confirmed by the access key, so the two queries together cover both
        // ways of opening a result.
        test::runWithWindow(
            QStringLiteral("ki31a"), [&] { pressAltS(screen); },
            [&](QWidget* result) { second = readAndLeaveResult(result); });
    });

    // Three rows are the summary and two classes, and 51 headers are the two class columns and 49
    // slots.
    EXPECT_EQ(first.rows, 3);
    ASSERT_EQ(first.headers.size(), 51);
    EXPECT_EQ(first.headers[0], QStringLiteral("全班级代码"));
    EXPECT_EQ(first.headers[1], QStringLiteral("班级名称"));
    EXPECT_EQ(first.headers[FirstSlotColumn], QStringLiteral("第一节"));
    EXPECT_EQ(first.headers[50], QStringLiteral("第四十九节"));
    EXPECT_EQ(first.firstRow[1], QStringLiteral("全校体育"));
    // Slot 3 is in column 4, and both classes have 体育 there, so the summary says 2. Slot 1 holds
    // only 语文 and must say 0, not stay blank.
    EXPECT_EQ(first.firstRow[FirstSlotColumn + 2], QStringLiteral("2"));
    EXPECT_EQ(first.firstRow[FirstSlotColumn], QStringLiteral("0"));
    EXPECT_EQ(first.secondRow[0], QStringLiteral("1101"));
    // A class row shows the course alone; the teacher stored in the same timetable cell is left
    // out.
    EXPECT_EQ(first.secondRow[FirstSlotColumn + 2], QStringLiteral("体育"));
    EXPECT_FALSE(first.editable);

    // 语文 is only in slot 1 of class 1101. A count of 2 or the word 体育 in slot 3 here would be left
    // over from the first query.
    EXPECT_EQ(second.firstRow[1], QStringLiteral("全校语文"));
    EXPECT_EQ(second.firstRow[FirstSlotColumn], QStringLiteral("1"));
    EXPECT_EQ(second.firstRow[FirstSlotColumn + 2], QStringLiteral("0"));
    EXPECT_EQ(second.secondRow[FirstSlotColumn], QStringLiteral("语文"));
    EXPECT_EQ(second.secondRow[FirstSlotColumn + 2], QString());
}

TEST_F(VenueQueryScreenTest, TheFirstColumnStaysInPlaceWhenTheViewScrollsSidewaysAndKeysChangeNothing) {
    onQueryScreen([&](QWidget* screen) {
        test::chooseItem(screen, QStringLiteral("courseList"), QStringLiteral("体育"));
        test::runWithWindow(
            QStringLiteral("ki31a"), [&] { clickButton(screen, QStringLiteral("okButton")); },
            [&](QWidget* result) {
                auto* view = findAs<FrozenColumnTableWidget>(result, QStringLiteral("resultView"));
                QTableView* held = view->frozenView();
                EXPECT_EQ(result->focusWidget(), view);
                EXPECT_TRUE(held->isVisible());
                // The held view hides all columns but the first, so it can lie over the main view
                // and show that one alone.
                for (int column = 1; column < view->model()->columnCount(); ++column)
                    EXPECT_TRUE(held->isColumnHidden(column)) << column;

                // To the far right by keyboard, as a user would look at Sunday.
                test::pressKey(result, QStringLiteral("resultView"), Qt::Key_End);
                EXPECT_EQ(view->currentIndex().column(), 50);
                EXPECT_GT(view->horizontalScrollBar()->value(), 0);
                // A negative position means that the main view's column 0 lies left of the visible
                // area. The code stays readable only because the held view does not scroll with
                // it.
                EXPECT_LT(view->columnViewportPosition(0), 0) << "the view's own first column scrolled away";
                EXPECT_EQ(held->geometry().left(), view->viewport()->geometry().left());
                EXPECT_EQ(held->columnWidth(0), view->columnWidth(0));
                EXPECT_EQ(held->model()->index(1, 0).data().toString(), QStringLiteral("1101"));
                EXPECT_TRUE(held->isVisible());

                // Typing, Delete and F2 neither edit nor remove anything.
                for (int key : {int(Qt::Key_Delete), int(Qt::Key_F2), int(Qt::Key_A), int(Qt::Key_Return)})
                    test::pressKey(result, QStringLiteral("resultView"), key);
                // The stored rows and the summary's name must have survived the keys, and Return
                // must not have closed the window.
                EXPECT_EQ(view->model()->rowCount(), 3);
                EXPECT_EQ(view->model()->index(0, 1).data().toString(), QStringLiteral("全校体育"));
                EXPECT_TRUE(result->isVisible());

                // Going back left brings each column out from under the held one; the held column's
                // own cells move the rows only.
                view->setCurrentIndex(view->model()->index(1, 3));
                // Two steps from column 3 end in column 1, the one next to the held column and the
                // first that it could cover.
                for (int step = 0; step < 2; ++step)
                    test::pressKey(result, QStringLiteral("resultView"), Qt::Key_Left);
                EXPECT_EQ(view->currentIndex().column(), 1);
                // Being scrolled into the viewport is not enough: the column has to begin where
                // the held one ends, or its left part would be hidden.
                EXPECT_GE(view->columnViewportPosition(1), held->columnWidth(0));
                // Kept to show that the next step, into column 0, does not scroll: that column is
                // already in sight in the held view.
                const int sideways = view->horizontalScrollBar()->value();
                test::pressKey(result, QStringLiteral("resultView"), Qt::Key_Left);
                EXPECT_EQ(view->currentIndex().column(), 0);
                EXPECT_EQ(view->horizontalScrollBar()->value(), sideways);
                test::pressKey(result, {}, Qt::Key_Escape);
            });
    });
    // Checked in the stored table after both windows are closed: the summary and two classes are
    // still there.
    EXPECT_EQ(folder.table(tables::VenueQueryResult).recordCount(), 3);
}

} // namespace
} // namespace tavrin
