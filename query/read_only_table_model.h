#pragma once

#include <QAbstractTableModel>

#include <functional>

namespace tavrin {

class Table;

// An open table as a read-only model for a table view: every field a column headed by its name, every
// record a row in stored order, each value as stored without its trailing blanks. Nothing can be edited.
// The table must stay open while the model is in use.
//
// Qt's view calls data() from its paint code, where no exception may pass: every read of the table runs
// through `guard`, the same guard the screen's slots run through (it hands a failure to the error handler).
class ReadOnlyTableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    using Guard = std::function<void(const std::function<void()>& read)>;

    ReadOnlyTableModel(const Table& table, Guard guard, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  private:
    const Table& table_;
    Guard guard_;
};

} // namespace tavrin
