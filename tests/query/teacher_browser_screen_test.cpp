/*
 * Drives the screen opened by ki32 through its widgets and compares what it shows with a teacher
 * timetable written just before. The fixture stores two teachers; a test may empty or replace that
 * table, then closes the tables and lets onScreen open the window. Inside the window the tests
 * pick teachers in the list and read the grid through shownCells, which reduces the week to a map
 * from slot to text. The acts end by closing the screen themselves, with the quit button or Esc.
 */
#include "query/teacher_browser_entry.h"

#include "tests/support/screen_fixture.h"
#include "tests/support/scripted_messages.h"

#include "ui/week_grid_widget.h"

#include "data/table_names.h"
#include "data/week_grid.h"
#include "dbf/gbk_text.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace tavrin {
namespace {

using test::clickButton;
using test::findAs;

// Stored order as the assembly leaves it: 王芳 teaches on Monday and Tuesday only, 李明 on Wednesday.
class TeacherBrowserScreenTest : public test::ScreenFixture {
  protected:
    // Slots run through the days seven at a time, so 9 is the second period of Tuesday (7 + 2) and
    // 15 the first of Wednesday (14 + 1). The tables are closed at the end so that the screen does
    // not start on tables left open by the setup.
    void SetUp() override {
        addTeacher("王芳", {{1, teacherCell(gbk("语文"), "1101")}, {9, teacherCell(gbk("语文"), "1102")}});
        addTeacher("李明", {{15, teacherCell(gbk("数学"), "2101")}});
        folder.closeAll();
    }

    // The name is given in UTF-8 and encoded here, while the cells must arrive already encoded, as
    // teacherCell(gbk(...)) gives them. Slots not in the map stay blank from appendBlank.
    void addTeacher(const std::string& name, const std::map<int, std::string>& cells) {
        Table& teachers = folder.table(tables::TeacherTimetables);
        const int record = teachers.appendBlank();
        teachers.setText(record, fields::TeacherName, gbk(name));
        for (const auto& [slot, cell] : cells)
            teachers.setText(record, slotFieldName(slot), cell);
    }

    // ki32 runs inside the second argument, and act gets its window while it is up. An ASSERT that
    // fails in act leaves only act, not the test around it.
    void onScreen(const std::function<void(QWidget*)>& act) {
        test::runWithWindow(
            QStringLiteral("ki32"), [&] { ki32(context); }, act);
    }
};

QStringList teachersListed(QWidget* screen) {
    auto* list = findAs<QListWidget>(screen, QStringLiteral("teacherList"));
    QStringList names;
    for (int row = 0; row < list->count(); ++row)
        names << list->item(row)->text();
    return names;
}

// The cells that show something, by slot.
std::map<int, QString> shownCells(QWidget* screen) {
    // Blank slots are left out, so comparing the whole map with an expected one also proves that
    // the remaining slots are blank.
    auto* grid = findAs<ui::WeekGridWidget>(screen, QStringLiteral("weekGrid"));
    std::map<int, QString> shown;
    for (int slot = 1; slot <= SlotsPerWeek; ++slot)
        if (QString text = grid->cellText(slot); !text.isEmpty())
            shown[slot] = text;
    return shown;
}

// Reads the raw file and not the fields, so that a change anywhere in it is noticed.
QByteArray teacherTimetableBytes(ProgramFolder& folder) {
    QFile file(folder.tablePath(tables::TeacherTimetables));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(TeacherBrowserScreenTest, ShowsTheFirstTeachersWeekUnderItsLabelsWithCellsThatTakeNoPart) {
    onScreen([](QWidget* screen) {
        EXPECT_EQ(screen->windowTitle(), QStringLiteral("教师任课查询"));
        EXPECT_EQ(findAs<QLabel>(screen, QStringLiteral("teacherLabel"))->text(), QStringLiteral("选择老师"));
        EXPECT_EQ(findAs<QLabel>(screen, QStringLiteral("dayHeadingLabel"))->text(), QStringLiteral("星期"));
        EXPECT_EQ(teachersListed(screen), (QStringList{QStringLiteral("王芳"), QStringLiteral("李明")}));
        EXPECT_EQ(findAs<QListWidget>(screen, QStringLiteral("teacherList"))->currentRow(), 0);
        EXPECT_EQ(screen->focusWidget(), test::findWidget(screen, QStringLiteral("teacherList")));

        QTableWidget* table = findAs<QTableWidget>(screen, QStringLiteral("weekTable"));
        const QStringList days{QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"),
                               QStringLiteral("四"), QStringLiteral("五"), QStringLiteral("六"),
                               QStringLiteral("日")};
        // One index serves both headers because the grid is seven days wide and seven periods
        // high; periods are counted from 1, hence day + 1.
        for (int day = 0; day < 7; ++day) {
            EXPECT_EQ(table->horizontalHeaderItem(day)->text(), days[day]);
            EXPECT_EQ(table->verticalHeaderItem(day)->text(), QString::fromStdString(periodLabel(day + 1)));
        }
        EXPECT_EQ(table->focusPolicy(), Qt::NoFocus);
        // Without flags a cell can be neither selected nor edited, and without a focus policy the
        // table cannot take the keyboard from the list.
        for (int row = 0; row < 7; ++row)
            for (int column = 0; column < 7; ++column)
                EXPECT_EQ(table->item(row, column)->flags(), Qt::NoItemFlags) << row << "," << column;

        EXPECT_EQ(shownCells(screen), (std::map<int, QString>{{1, QStringLiteral("语文  1101")},
                                                              {9, QStringLiteral("语文  1102")}}))
            << "Wednesday to Sunday stay blank";
        EXPECT_TRUE(clickButton(screen, QStringLiteral("quitButton")));
    });
}

TEST_F(TeacherBrowserScreenTest, ClicksAndArrowKeysInTheListRedrawTheWeekAndNothingIsWritten) {
    const QByteArray before = teacherTimetableBytes(folder);
    onScreen([](QWidget* screen) {
        auto* list = findAs<QListWidget>(screen, QStringLiteral("teacherList"));
        // visualItemRect gives viewport coordinates, so the click has to go to the viewport and
        // not to the list itself. Row 1 is 李明.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        EXPECT_EQ(shownCells(screen), (std::map<int, QString>{{15, QStringLiteral("数学  2101")}}));
        test::pressKey(screen, QStringLiteral("teacherList"), Qt::Key_Up);
        // Two cells again means that 王芳's week has come back and 李明's slot 15 was cleared, not
        // merely drawn over.
        EXPECT_EQ(shownCells(screen).size(), 2u);
        EXPECT_EQ(shownCells(screen)[9], QStringLiteral("语文  1102"));
        test::pressKey(screen, QStringLiteral("teacherList"), Qt::Key_Down);
        EXPECT_EQ(shownCells(screen), (std::map<int, QString>{{15, QStringLiteral("数学  2101")}}));
        test::pressKey(screen, QStringLiteral("teacherList"), Qt::Key_Escape);
        EXPECT_FALSE(screen->isVisible()) << "Esc closes it as C退出 does";
    });
    // The tables are closed before the second reading, so the bytes are compared as they were at
    // the start, with no table left open by the screen.
    folder.closeAll();
    EXPECT_EQ(teacherTimetableBytes(folder), before);
}

TEST_F(TeacherBrowserScreenTest, AnEmptyTeacherTimetableOpensWithAnEmptyListAndBlankCells) {
    folder.table(tables::TeacherTimetables).empty();
    folder.closeAll();
    onScreen([](QWidget* screen) {
        EXPECT_TRUE(teachersListed(screen).isEmpty());
        EXPECT_TRUE(shownCells(screen).empty());
        // With no teacher to move to, the key must leave the grid blank.
        test::pressKey(screen, QStringLiteral("teacherList"), Qt::Key_Down);
        EXPECT_TRUE(shownCells(screen).empty());
        clickButton(screen, QStringLiteral("quitButton"));
    });
}

// A teacher timetable of an older layout: 12-byte cells, a blank name and bytes that
// are no GBK. What is there is shown, at most 10 bytes of a cell, never half a character.
TEST_F(TeacherBrowserScreenTest, OddCellsBlankNamesAndForeignBytesShowWhatIsThere) {
    // The layout is built by hand and replaces the table of the setup, so the two teachers stored
    // there play no part.
    TableSchema odd{{textField(fields::TeacherName, 8)}, {}};
    for (int slot = 1; slot <= SlotsPerWeek; ++slot)
        odd.fields.push_back(textField(slotFieldName(slot), 12));
    Table& teachers = folder.create(tables::TeacherTimetables, odd);
    const int blankName = teachers.appendBlank();
    // The text takes 14 bytes in GBK (4 + 2 + 4 + 4), more than the field's 12. Its first 10 end
    // exactly after 1101, which is what the screen is to show.
    teachers.setText(blankName, slotFieldName(2), gbk("自习  1101额外"));
    // This one takes 11 bytes (4 + 2 + 3 + 2). A cut at 10 falls inside 一, so the whole character
    // has to go and 体育  110 remains.
    teachers.setText(blankName, slotFieldName(3), gbk("体育  110一"));
    const int foreign = teachers.appendBlank();
    teachers.setText(foreign, fields::TeacherName, std::string("\xff\xfe\x80", 3));
    // 0x81 opens a two-byte GBK character, but 0x30 cannot be its second byte.
    teachers.setText(foreign, slotFieldName(1), std::string("\x81\x30  1101", 8));
    folder.closeAll();

    onScreen([](QWidget* screen) {
        const QStringList names = teachersListed(screen);
        // The lines below index the list, so a wrong size must stop here.
        ASSERT_EQ(names.size(), 2);
        EXPECT_EQ(names[0], QString());
        // What the foreign bytes turn into is left open; only that the name does not vanish is
        // required, and likewise only the end of the cell is compared further down.
        EXPECT_FALSE(names[1].isEmpty());
        EXPECT_EQ(shownCells(screen), (std::map<int, QString>{{2, QStringLiteral("自习  1101")},
                                                              {3, QStringLiteral("体育  110")}}));
        test::pressKey(screen, QStringLiteral("teacherList"), Qt::Key_Down);
        ASSERT_EQ(shownCells(screen).size(), 1u);
        EXPECT_TRUE(shownCells(screen)[1].endsWith(QStringLiteral("  1101")));
        clickButton(screen, QStringLiteral("quitButton"));
    });
}

} // namespace
} // namespace tavrin
