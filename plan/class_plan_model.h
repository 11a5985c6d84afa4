#pragma once

#include <QAbstractTableModel>

#include <functional>
#include <vector>

namespace tavrin {

class Table;

// The class grid's rows: the classes of pcjh in 全班级代码 order, deleted classes hidden, with the columns
// 班级代码, 全班级代码 and 班级名称. The model only reads; the screen writes through the class plan functions
// and then calls refresh(), after which every row stands in its place in class-code order.
//
// Qt's view calls data() from its paint code, where no exception may pass: every read of the table runs
// through `guard`, the same guard the screen's slots run through (it hands a failure to the error handler).
class ClassPlanModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Column { CodeColumn, KeyColumn, NameColumn, ColumnCount };
    using Guard = std::function<void(const std::function<void()>& read)>;

    ClassPlanModel(Table& classPlan, Guard guard, QObject* parent = nullptr);

    // The record shown in a row, 0 for none; the row of a record, -1 when it is not listed.
    int recordAt(int row) const;
    int rowOf(int record) const;

    // Reads the table again. When only the order changed the rows move and indexes held by the view move
    // with their records; when classes came or went the model is reset.
    void refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  private:
    QVariant cellData(const QModelIndex& index, int role) const;

    Table& classPlan_;
    Guard guard_;
    std::vector<int> records_;
};

} // namespace tavrin
