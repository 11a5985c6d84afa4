/*
 * Shows one teacher's week at a time out of the weeks handed over at construction, so moving from
 * teacher to teacher reads no table. The list carries one item per entry of weeks_ in the same
 * order, which lets a list row serve directly as an index into it. A change of the current row, by
 * mouse, by keyboard or by the constructor's own first choice, goes to showTeacher(), which
 * redraws the whole grid.
 */
#include "teacher_browser_screen.h"

#include "ui/button_row.h"
#include "ui/dark_disabled_text.h"
#include "ui/field_label.h"
#include "ui/week_grid_widget.h"

#include "dbf/gbk_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// The seven labels stand in column order, Monday first, because setHorizontalHeaderLabels()
// assigns them by position.
const QStringList ShortDayNames = {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"),
                                   QStringLiteral("四"), QStringLiteral("五"), QStringLiteral("六"),
                                   QStringLiteral("日")};

// The cells show the week and take no part in it: no focus, no selection, no editing, yet dark text.
void makeCellsShowOnly(QTableWidget* table) {
    table->setFocusPolicy(Qt::NoFocus);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    // Every cell must hold an item by now, as item() returns null for a cell that was never given
    // one. Without flags an item also counts as disabled, which is why its text has to be kept
    // dark below.
    for (int row = 0; row < table->rowCount(); ++row)
        for (int column = 0; column < table->columnCount(); ++column)
            table->item(row, column)->setFlags(Qt::NoItemFlags);
    ui::keepTextDarkWhenDisabled(table);
}

} // namespace

TeacherBrowserScreen::TeacherBrowserScreen(QWidget* mainWindow, ProgramFolder& folder,
                                           std::vector<TeacherWeek> weeks)
    : ui::Screen(mainWindow, folder, QStringLiteral("ki32"), QStringLiteral("教师任课查询")),
      weeks_(std::move(weeks)) {
    setClosesOnEscape(true);

    teacherList_ = new QListWidget(this);
    teacherList_->setObjectName(QStringLiteral("teacherList"));
    teacherList_->setSelectionMode(QAbstractItemView::SingleSelection);
    teacherList_->setFixedWidth(130);
    // A blank name gets its item too: leaving one out would shift the rows against weeks_.
    for (const TeacherWeek& week : weeks_)
        teacherList_->addItem(toQString(trimRight(week.name)));
    QLabel* teacherLabel = ui::labelFor(teacherList_, QStringLiteral("选择老师"));
    teacherLabel->setObjectName(QStringLiteral("teacherLabel"));

    weekGrid_ = new ui::WeekGridWidget(this);
    weekGrid_->setObjectName(QStringLiteral("weekGrid"));
    weekGrid_->table()->setHorizontalHeaderLabels(ShortDayNames);
    makeCellsShowOnly(weekGrid_->table());
    weekGrid_->setMinimumSize(600, 300);
    auto* dayHeading = new QLabel(QStringLiteral("星期"), this);
    dayHeading->setObjectName(QStringLiteral("dayHeadingLabel"));
    dayHeading->setAlignment(Qt::AlignCenter);

    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(teacherLabel);
    listColumn->addWidget(teacherList_, 1);
    auto* weekColumn = new QVBoxLayout;
    weekColumn->addWidget(dayHeading);
    weekColumn->addWidget(weekGrid_, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(listColumn);
    body->addLayout(weekColumn, 1);
    auto* buttonRow = new ui::ButtonRow(this);
    buttonRow->addStretch();
    buttonRow->add(QStringLiteral("C退出"), QStringLiteral("quitButton"), {}, [this] { reject(); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttonRow);

    // Connected before the first row is chosen, so that this choice already draws the first
    // teacher's week.
    connect(teacherList_, &QListWidget::currentRowChanged, this, &TeacherBrowserScreen::showTeacher);
    if (!weeks_.empty())
        teacherList_->setCurrentRow(0);
    teacherList_->setFocus();
}

void TeacherBrowserScreen::showTeacher(int row) {
    // Qt reports row -1 when no item is current.
    if (row < 0 || row >= static_cast<int>(weeks_.size())) {
        weekGrid_->clearCells();
        return;
    }
    const TeacherWeek& week = weeks_[static_cast<std::size_t>(row)];
    // Each slot is set, blank ones included, so nothing of the previous teacher's week stays. The
    // text is cut while it is still GBK and trimmed after the cut, which may itself end in blanks.
    for (int slot = 1; slot <= SlotsPerWeek; ++slot)
        weekGrid_->setCellText(
            slot,
            toQString(trimRight(cutToWidth(week.cells[static_cast<std::size_t>(slot)], TeacherCellWidth))));
}

} // namespace tavrin
