#pragma once

#include "ui/screen.h"

namespace tavrin {

class FrozenColumnTableWidget;
class ReadOnlyTableModel;

// The result of the venue query (ki31a): pckb2_1 as a read-only table, the summary row on top, the first
// column held in place when the view scrolls sideways. Esc or the close box returns to the query.
class VenueResultScreen : public ui::Screen {
    Q_OBJECT
  public:
    VenueResultScreen(QWidget* over, ProgramFolder& folder);

  private:
    ReadOnlyTableModel* model_;
    FrozenColumnTableWidget* view_;
};

} // namespace tavrin
