#pragma once

#include <QTableView>

namespace tavrin {

// A table view whose first column stays in place while the others scroll sideways: a second view that
// shows only that column lies over the main view's first column, shares its model and selection, and
// follows its row heights, first column width and vertical scrolling. Nothing in it can be edited.
class FrozenColumnTableWidget : public QTableView {
    Q_OBJECT
  public:
    explicit FrozenColumnTableWidget(QAbstractItemModel* model, QWidget* parent = nullptr);

    QTableView* frozenView() const { return frozen_; }

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void placeFrozenView();

    QTableView* frozen_;
};

} // namespace tavrin
