/*
 * Shows a table's records and fields to Qt views without a way to change them. Cells are read from
 * the table on demand, each read running inside the guard given at construction.
 */
#include "read_only_table_model.h"

#include "dbf/gbk_text.h"
#include "dbf/table.h"

#include <utility>

namespace tavrin {

ReadOnlyTableModel::ReadOnlyTableModel(const Table& table, Guard guard, QObject* parent)
    : QAbstractTableModel(parent), table_(table), guard_(std::move(guard)) {}

int ReadOnlyTableModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: only the invalid root index has rows, and a cell has no children.
    return parent.isValid() ? 0 : table_.recordCount();
}

int ReadOnlyTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(table_.fields().size());
}

QVariant ReadOnlyTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    QVariant value;
    // Records count from 1 and model rows from 0, so row 0 reads record 1. If the read does not
    // complete, the value stays an empty QVariant.
    guard_([&] { value = toQString(trimRight(table_.text(index.row() + 1, index.column()))); });
    return value;
}

QVariant ReadOnlyTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    return QString::fromStdString(table_.fields()[static_cast<std::size_t>(section)].name);
}

Qt::ItemFlags ReadOnlyTableModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace tavrin
