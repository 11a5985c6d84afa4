/*
 * Presents the class plan as a grid in which each row stands for a record number kept in records_.
 * Cell texts are read from the table at each request, but the list of rows is not, so refresh()
 * must follow any change that adds, removes or reorders classes. It keeps the views' selection on
 * the same records when only the order has changed.
 */
#include "class_plan_model.h"

#include "class_plan.h"

#include "data/table_names.h"
#include "dbf/gbk_text.h"
#include "dbf/table.h"

#include <algorithm>

namespace tavrin {

namespace {

const char* fieldOf(int column) {
    switch (column) {
    case ClassPlanModel::CodeColumn:
        return fields::ClassCodeInStage;
    case ClassPlanModel::KeyColumn:
        return fields::ClassCode;
    default:
        return fields::ClassName;
    }
}

QString codeToolTip() {
    return QStringLiteral("输入三位数:一位年级号,二三位班级号");
}

} // namespace

ClassPlanModel::ClassPlanModel(Table& classPlan, Guard guard, QObject* parent)
    : QAbstractTableModel(parent), classPlan_(classPlan), guard_(std::move(guard)),
      records_(listedClasses(classPlan)) {}

int ClassPlanModel::recordAt(int row) const {
    // 0 stands for no record, as record numbers start at 1; cellData() answers it with an empty
    // value.
    return row >= 0 && row < rowCount() ? records_[static_cast<std::size_t>(row)] : 0;
}

int ClassPlanModel::rowOf(int record) const {
    const auto found = std::find(records_.begin(), records_.end(), record);
    return found == records_.end() ? -1 : static_cast<int>(found - records_.begin());
}

void ClassPlanModel::refresh() {
    std::vector<int> listed = listedClasses(classPlan_);
    std::vector<int> before = records_;
    std::vector<int> after = listed;
    // Sorted copies show whether the same records are listed, whatever their order: 5, 7, 9 and 7,
    // 9, 5 count as equal.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    // A class came or went, so old rows have no sure counterpart; the reset makes views drop their
    // selection and current cell.
    if (before != after) {
        beginResetModel();
        records_ = std::move(listed);
        endResetModel();
        return;
    }
    emit layoutAboutToBeChanged();
    // Fetched after the signal, since views may create persistent indexes while answering it.
    const QModelIndexList held = persistentIndexList();
    // Rows must become record numbers before records_ is replaced, as recordAt() would then answer
    // by the new order.
    std::vector<int> heldRecords;
    for (const QModelIndex& index : held)
        heldRecords.push_back(recordAt(index.row()));
    records_ = std::move(listed);
    QModelIndexList moved;
    // With 5, 7, 9 becoming 7, 9, 5, an index held on row 0 means record 5 and moves to row 2.
    // rowOf() finds each record, because both lists hold the same ones.
    for (qsizetype i = 0; i < held.size(); ++i)
        moved << index(rowOf(heldRecords[static_cast<std::size_t>(i)]), held[i].column());
    changePersistentIndexList(held, moved);
    emit layoutChanged();
}

int ClassPlanModel::rowCount(const QModelIndex& parent) const {
    // A cell has no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : static_cast<int>(records_.size());
}

int ClassPlanModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ClassPlanModel::data(const QModelIndex& index, int role) const {
    // Set only once cellData() has finished, so if the guard stops an exception the view gets an
    // empty value.
    QVariant value;
    guard_([&] { value = cellData(index, role); });
    return value;
}

QVariant ClassPlanModel::cellData(const QModelIndex& index, int role) const {
    const int record = recordAt(index.row());
    if (record == 0)
        return {};
    // Answered before the table is read, as the tip is the same for each class.
    if (role == Qt::ToolTipRole && index.column() == CodeColumn)
        return codeToolTip();
    const std::string value = classPlan_.text(record, fieldOf(index.column()));
    // The code cell is edited position by position, so it gets its blanks; shown, they are dropped at the
    // end only, as a blank first position is part of the code. The name is edited without the blanks that
    // fill its field: they would take the room of what is typed at its end.
    if (role == Qt::EditRole)
        return toQString(index.column() == CodeColumn ? std::string_view(value) : trimRight(value));
    if (role == Qt::DisplayRole)
        return toQString(trimRight(value));
    return {};
}

QVariant ClassPlanModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return {};
    // The heading is the field's own name, so it follows the column order in fieldOf().
    if (role == Qt::DisplayRole)
        return QString::fromUtf8(fieldOf(section));
    if (role == Qt::ToolTipRole && section == CodeColumn)
        return codeToolTip();
    return {};
}

Qt::ItemFlags ClassPlanModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // The key is derived from stage and code; typed by hand, it could disagree with them.
    if (index.isValid() && index.column() != KeyColumn)
        flags |= Qt::ItemIsEditable;
    return flags;
}

} // namespace tavrin
