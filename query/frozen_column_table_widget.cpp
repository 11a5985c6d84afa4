/*
 * Keeps the first column in sight by laying a second table view over the main one. Both share one
 * model and one selection, so data and highlighting agree by themselves; sizes and scrolling are
 * passed between them by signals. The overlay has to be placed anew whenever the view or its first
 * column changes size.
 */
#include "frozen_column_table_widget.h"

#include <QHeaderView>
#include <QScrollBar>

namespace tavrin {

FrozenColumnTableWidget::FrozenColumnTableWidget(QAbstractItemModel* model, QWidget* parent)
    : QTableView(parent), frozen_(new QTableView(this)) {
    setModel(model);
    setEditTriggers(NoEditTriggers);
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);
    verticalHeader()->hide();

    frozen_->setObjectName(QStringLiteral("frozenColumnView"));
    frozen_->setModel(model);
    // Must follow setModel(), which gives the view a selection model of its own.
    frozen_->setSelectionModel(selectionModel());
    frozen_->setEditTriggers(NoEditTriggers);
    frozen_->setFocusPolicy(Qt::NoFocus);
    frozen_->verticalHeader()->hide();
    frozen_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The bars are hidden but still hold the scroll position, which the connections below rely on.
    frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollMode(ScrollPerPixel);
    // The held column is set off from the columns that scroll beneath it.
    frozen_->setStyleSheet(QStringLiteral("QTableView { border: none; border-right: 2px solid #8da2bf; }"));
    // Runs once, so the model must already have its columns here.
    for (int column = 1; column < model->columnCount(); ++column)
        frozen_->setColumnHidden(column, true);
    frozen_->setColumnWidth(0, columnWidth(0));
    // Otherwise the main viewport could cover the held column.
    viewport()->stackUnder(frozen_);

    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        if (column != 0)
            return;
        frozen_->setColumnWidth(0, width);
        placeFrozenView();
    });
    connect(verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int row, int, int height) { frozen_->setRowHeight(row, height); });
    // The two connections do not loop, because setValue() emits nothing when the value is
    // unchanged. Both views scroll per pixel, so a value means the same in each.
    connect(frozen_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, frozen_->verticalScrollBar(),
            &QAbstractSlider::setValue);
    placeFrozenView();
}

void FrozenColumnTableWidget::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    placeFrozenView();
}

// The held column is always in sight: scrolling to a cell of it moves the rows only, and a cell of another
// column is brought out from under the held one.
void FrozenColumnTableWidget::scrollTo(const QModelIndex& index, ScrollHint hint) {
    // The base class may scroll sideways to reach column 0, so the position is kept and put back.
    const int sideways = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    if (index.column() == 0) {
        horizontalScrollBar()->setValue(sideways);
        return;
    }
    // Measured after the base class has scrolled. With a held column 120 wide and a cell starting
    // at 80, 40 are covered and the bar goes back by 40.
    const int hidden = frozen_->columnWidth(0) - visualRect(index).left();
    if (hidden > 0)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - hidden);
}

// The overlay has its own header, so it starts at the frame, above the viewport, and is taller by
// the header's height; that keeps its rows level with the main ones.
void FrozenColumnTableWidget::placeFrozenView() {
    frozen_->setGeometry(viewport()->x(), frameWidth(), columnWidth(0),
                         viewport()->height() + horizontalHeader()->height());
}

} // namespace tavrin
