#pragma once

#include <QAbstractTableModel>

namespace tavrin {

class Table;

// An open table as a read-only model for a table view: every field a column headed by its name, every
// record a row in stored order, each value as stored without its trailing blanks. Nothing can be edited.
// The table must stay open while the model is in use.
class ReadOnlyTableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit ReadOnlyTableModel(const Table& table, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  private:
    const Table& table_;
};

} // namespace tavrin
