/*
 * Shows a week as a table with a row for each period and a column for each day, and lets callers
 * address the cells by slot number. Slots run from 1 to SlotsPerWeek, and 0 stands for no slot;
 * dayPeriodOfSlot() and slotOf() convert between slots and the 1-based day and period, from which
 * the table's indexes differ by one. An event filter on the table and its viewport turns clicks
 * and keys into signals that carry the slot. The current cell and the marked slot are independent
 * of each other.
 */
#include "week_grid_widget.h"

#include "data/week_grid.h"

#include <QBrush>
#include <QColor>
#include <QEvent>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tavrin::ui {

namespace {

QTableWidgetItem* makeCell() {
    auto* item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

bool isSlot(int slot) {
    return slot >= 1 && slot <= SlotsPerWeek;
}

} // namespace

WeekGridWidget::WeekGridWidget(QWidget* parent)
    : QWidget(parent), table_(new QTableWidget(PeriodsPerDay, DaysPerWeek, this)) {
    table_->setObjectName(QStringLiteral("weekTable"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Tab leaves the grid for the next control instead of stepping through the cells.
    table_->setTabKeyNavigation(false);
    QStringList days;
    for (int day = 1; day <= DaysPerWeek; ++day)
        days << QString::fromStdString(dayLabel(day));
    QStringList periods;
    for (int period = 1; period <= PeriodsPerDay; ++period)
        periods << QString::fromStdString(periodLabel(period));
    table_->setHorizontalHeaderLabels(days);
    table_->setVerticalHeaderLabels(periods);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Every cell gets its item here, because the methods below use item() without a null check.
    for (int row = 0; row < PeriodsPerDay; ++row)
        for (int column = 0; column < DaysPerWeek; ++column)
            table_->setItem(row, column, makeCell());
    // Key presses arrive at the table itself but mouse presses at its viewport, so both are
    // watched.
    table_->installEventFilter(this);
    table_->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table_);
}

void WeekGridWidget::setCellText(int slot, const QString& text) {
    if (!isSlot(slot))
        return;
    // Day and period count from 1, rows and columns from 0: period 1 of day 3 is row 0, column 2.
    const DayPeriod at = dayPeriodOfSlot(slot);
    table_->item(at.period - 1, at.day - 1)->setText(text);
}

QString WeekGridWidget::cellText(int slot) const {
    if (!isSlot(slot))
        return {};
    const DayPeriod at = dayPeriodOfSlot(slot);
    return table_->item(at.period - 1, at.day - 1)->text();
}

void WeekGridWidget::setCellToolTip(const QString& toolTip) {
    for (int row = 0; row < PeriodsPerDay; ++row)
        for (int column = 0; column < DaysPerWeek; ++column)
            table_->item(row, column)->setToolTip(toolTip);
}

void WeekGridWidget::clearCells() {
    for (int slot = 1; slot <= SlotsPerWeek; ++slot)
        setCellText(slot, QString());
}

// Gives 0 when no cell is current; otherwise row 0, column 2 is asked for as day 3, period 1.
int WeekGridWidget::currentSlot() const {
    const int row = table_->currentRow();
    const int column = table_->currentColumn();
    if (row < 0 || column < 0)
        return 0;
    return slotOf(column + 1, row + 1);
}

void WeekGridWidget::setCurrentSlot(int slot) {
    if (!isSlot(slot)) {
        // A slot out of range, such as 0, clears the current cell, after which currentSlot()
        // returns 0.
        table_->setCurrentItem(nullptr);
        return;
    }
    const DayPeriod at = dayPeriodOfSlot(slot);
    table_->setCurrentCell(at.period - 1, at.day - 1);
}

void WeekGridWidget::setMarkedSlot(int slot) {
    // Ignores a slot out of range, so the calls below need no test of their own for "nothing
    // marked".
    const auto mark = [this](int marked, bool on) {
        if (!isSlot(marked))
            return;
        const DayPeriod at = dayPeriodOfSlot(marked);
        QTableWidgetItem* item = table_->item(at.period - 1, at.day - 1);
        // An empty brush gives the cell back the table's own colours. Black text goes with the
        // fill so that it stays readable whatever the palette.
        item->setBackground(on ? QBrush(QColor(255, 214, 102)) : QBrush());
        item->setForeground(on ? QBrush(Qt::black) : QBrush());
        QFont font = item->font();
        font.setBold(on);
        item->setFont(font);
    };
    // The old mark goes before the new one is set, so at most one cell carries it; marking the
    // same slot again leaves it marked.
    mark(markedSlot_, false);
    markedSlot_ = isSlot(slot) ? slot : 0;
    mark(markedSlot_, true);
}

bool WeekGridWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table_->viewport()) {
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex index = table_->indexAt(mouse->position().toPoint());
        // A press beside the cells sends no signal and leaves the current cell alone.
        if (!index.isValid())
            return false;
        // The cell under the pointer becomes current before anyone hears of the click.
        table_->setCurrentCell(index.row(), index.column());
        // In a double click Qt delivers the first press as an ordinary one, so leftClicked comes
        // before doubleClicked.
        const int slot = slotOf(index.column() + 1, index.row() + 1);
        if (event->type() == QEvent::MouseButtonDblClick) {
            if (mouse->button() == Qt::LeftButton)
                emit doubleClicked(slot);
        } else if (mouse->button() == Qt::LeftButton) {
            emit leftClicked(slot);
        } else if (mouse->button() == Qt::RightButton) {
            emit rightClicked(slot);
        }
        // The press still goes on to the table for its own selection handling, after directly
        // connected receivers have run.
        return false;
    }
    if (watched == table_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int slot = currentSlot();
        // Without a current cell there is no slot to report, and the key is left to the table.
        if (slot == 0)
            return false;
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            emit enterPressed(slot);
            // Enter and Space end here, so the table does not act on them as well; other keys,
            // such as the arrows, go on to it.
            return true;
        }
        if (key == Qt::Key_Space) {
            emit spacePressed(slot);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tavrin::ui
