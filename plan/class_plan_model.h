#pragma once

#include <QAbstractTableModel>

#include <vector>

namespace tavrin {

class Table;

// The class grid's rows: the classes of pcjh in 全班级代码 order, deleted classes hidden, with the columns
// 班级代码, 全班级代码 and 班级名称. The model only reads; the screen writes through the class plan functions
// and then calls refresh(), after which every row stands in its place in class-code order.
class ClassPlanModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Column { CodeColumn, KeyColumn, NameColumn, ColumnCount };

    explicit ClassPlanModel(Table& classPlan, QObject* parent = nullptr);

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
    Table& classPlan_;
    std::vector<int> records_;
};

} // namespace tavrin
