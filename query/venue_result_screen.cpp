#include "venue_result_screen.h"

#include "frozen_column_table_widget.h"
#include "read_only_table_model.h"

#include "data/program_folder.h"

#include <QHeaderView>
#include <QVBoxLayout>

namespace tavrin {

VenueResultScreen::VenueResultScreen(QWidget* over, ProgramFolder& folder)
    : ui::Screen(over, folder, QStringLiteral("ki31a"), QStringLiteral("同一时间课时查询")),
      model_(new ReadOnlyTableModel(folder.table("pckb2_1"), this)),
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
    resize(920, 460);
    view_->setFocus();
}

} // namespace tavrin
