/*
 * Checks the week grid through its inner table: texts, mouse and key signals, and the mark. The
 * tests speak of slots, numbered from 1 down each day and then on to the next day, so slot =
 * column * 7 + row + 1 with row and column from 0. Slot 10 is thus row 2, column 1, and slot 49 is
 * the last cell. Current slot and marked slot are separate states, and moving one must leave the
 * other alone.
 */
#include "ui/week_grid_widget.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrin::ui {
namespace {

class WeekGridTest : public ::testing::Test {
  protected:
    void SetUp() override {
        grid.resize(700, 400);
        grid.show();
    }
    // visualRect() gives viewport coordinates, so clicks at these points must be sent to
    // viewport() and not to the table itself.
    QPoint centreOf(int row, int column) const {
        return grid.table()->visualRect(grid.table()->model()->index(row, column)).center();
    }
    QWidget* viewport() const { return grid.table()->viewport(); }
    WeekGridWidget grid;
};

TEST_F(WeekGridTest, DaysAreColumnsAndPeriodsRowsAddressedBySlot) {
    QTableWidget* table = grid.table();
    ASSERT_EQ(table->columnCount(), 7);
    ASSERT_EQ(table->rowCount(), 7);
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), QStringLiteral("星期一"));
    EXPECT_EQ(table->horizontalHeaderItem(6)->text(), QStringLiteral("星期日"));
    EXPECT_EQ(table->verticalHeaderItem(0)->text(), QStringLiteral("第一节"));
    EXPECT_EQ(table->verticalHeaderItem(6)->text(), QStringLiteral("第七节"));

    grid.setCellText(1, QStringLiteral("语文"));
    grid.setCellText(10, QStringLiteral("数学")); // Tuesday, third period
    grid.setCellText(49, QStringLiteral("体育"));
    grid.setCellText(50, QStringLiteral("无")); // no such slot: ignored
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("语文"));
    EXPECT_EQ(table->item(2, 1)->text(), QStringLiteral("数学"));
    EXPECT_EQ(table->item(6, 6)->text(), QStringLiteral("体育"));
    EXPECT_EQ(grid.cellText(10), QStringLiteral("数学"));
    grid.clearCells();
    EXPECT_EQ(grid.cellText(10), QString());
}

TEST_F(WeekGridTest, MouseAndKeysSignalTheSlot) {
    QSignalSpy left(&grid, &WeekGridWidget::leftClicked);
    QSignalSpy right(&grid, &WeekGridWidget::rightClicked);
    QSignalSpy twice(&grid, &WeekGridWidget::doubleClicked);
    QSignalSpy enter(&grid, &WeekGridWidget::enterPressed);
    QSignalSpy space(&grid, &WeekGridWidget::spacePressed);

    QTest::mouseClick(viewport(), Qt::LeftButton, {}, centreOf(2, 1));  // slot 10
    QTest::mouseClick(viewport(), Qt::RightButton, {}, centreOf(6, 3)); // Thursday, seventh period: 28
    QTest::mouseDClick(viewport(), Qt::LeftButton, {}, centreOf(0, 6)); // Sunday, first period: 43
    // A count of one also shows that the double click on slot 43 did not report a left click as
    // well.
    ASSERT_EQ(left.count(), 1);
    EXPECT_EQ(left.at(0).at(0).toInt(), 10);
    ASSERT_EQ(right.count(), 1);
    EXPECT_EQ(right.at(0).at(0).toInt(), 28);
    ASSERT_EQ(twice.count(), 1);
    EXPECT_EQ(twice.at(0).at(0).toInt(), 43);
    // The current slot follows the mouse.
    EXPECT_EQ(grid.currentSlot(), 43);

    // Slot 5 is row 4 of the first day. Return must leave it current, for Down then goes one row
    // on and Space reports 6.
    grid.setCurrentSlot(5);
    QTest::keyClick(grid.table(), Qt::Key_Return);
    QTest::keyClick(grid.table(), Qt::Key_Down);
    QTest::keyClick(grid.table(), Qt::Key_Space);
    ASSERT_EQ(enter.count(), 1);
    EXPECT_EQ(enter.at(0).at(0).toInt(), 5);
    ASSERT_EQ(space.count(), 1);
    EXPECT_EQ(space.at(0).at(0).toInt(), 6);
}

TEST_F(WeekGridTest, OneCellAtATimeIsMarkedWhateverCellIsCurrent) {
    QTableWidget* table = grid.table();
    // A marked cell has both signs, bold text and a background other than the default brush.
    const auto marked = [table](int row, int column) {
        return table->item(row, column)->font().bold() && table->item(row, column)->background() != QBrush();
    };
    grid.setMarkedSlot(10);
    grid.setCurrentSlot(1);
    EXPECT_EQ(grid.markedSlot(), 10);
    EXPECT_TRUE(marked(2, 1));
    grid.setMarkedSlot(49);
    EXPECT_FALSE(marked(2, 1)) << "the earlier mark goes";
    EXPECT_TRUE(marked(6, 6));
    // Slots begin at 1, so 0 stands for no mark: it clears the old one and sets none.
    grid.setMarkedSlot(0);
    EXPECT_FALSE(marked(6, 6));
    EXPECT_EQ(grid.markedSlot(), 0);
}

} // namespace
} // namespace tavrin::ui
