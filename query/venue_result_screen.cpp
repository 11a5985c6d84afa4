/*
 * Puts the venue query's result table on screen through a read-only model, which reads the table
 * by way of ui::runGuarded. The table has to be filled beforehand and stay open while the screen
 * lives.
 */
#include "venue_result_screen.h"

#include "frozen_column_table_widget.h"
#include "read_only_table_model.h"

#include "data/program_folder.h"
#include "data/table_names.h"
#include "ui/guard.h"

#include <QHeaderView>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrin {

namespace {

constexpr int MinimumWidth = 720;
constexpr int MinimumHeight = 360;

} // namespace

// The model is declared ahead of the view in the class and so is constructed first; the view's
// initialiser depends on it.
VenueResultScreen::VenueResultScreen(QWidget* over, ProgramFolder& folder)
    : ui::Screen(over, folder, QStringLiteral("ki31a"), QStringLiteral("同一时间课时查询")),
      model_(new ReadOnlyTableModel(folder.table(tables::VenueQueryResult), &ui::runGuarded, this)),
      view_(new FrozenColumnTableWidget(model_, this)) {
    setClosesOnEscape(true);
    view_->setObjectName(QStringLiteral("resultView"));
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->resizeColumnsToContents();
    view_->horizontalHeader()->setStretchLastSection(false);
    view_->setCurrentIndex(model_->index(0, 0));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(view_);
    // As wide as most of the main window, so that much of the week is in sight before scrolling.
    const QWidget* mainWindow = over->parentWidget() ? over->parentWidget()->window() : over->window();
    // A main window 1200 wide gives 1020; one 800 wide would give 680 and gets the minimum of 720.
    resize(std::max(MinimumWidth, mainWindow->width() * 17 / 20),
           std::max(MinimumHeight, mainWindow->height() * 3 / 5));
    view_->setFocus();
}

} // namespace tavrin
