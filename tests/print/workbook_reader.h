#pragma once

#include <QMarginsF>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace tavrin::test {

// A cell as a workbook reader nobody here wrote (openpyxl) sees it.
struct WorkbookCell {
    QString text;
    QString font;
    double points = 0;
    bool bold = false;
    bool wrap = false;
    bool shrink = false;
    QString horizontal;
    QString vertical;
    QStringList lines; // left, right, top, bottom: "thin", "medium", or empty for none
};

struct WorkbookSheet {
    QString name;
    int paper = 0; // the format's paper code: 9 A4, 8 A3
    QString orientation;
    bool fitToPage = false;
    int fitToWidth = 0;
    int fitToHeight = 0;
    QMarginsF marginsInch; // left, top, right, bottom
    QString frozen;        // the cell above and left of which the sheet is frozen, "B4"; empty when not
    QStringList merged;    // "A1:F1", sorted
    std::vector<std::vector<WorkbookCell>> cells; // the used range, by row and column from A1
    std::vector<double> columnMm;                 // the width of each column of the used range
    std::map<int, double> rowPoints;              // the height of each row given one, by row from 1

    int rowCount() const { return static_cast<int>(cells.size()); }
    int columnCount() const { return cells.empty() ? 0 : static_cast<int>(cells.front().size()); }
    // Row and column from 1, as the sheet counts them; an empty cell outside the used range.
    const WorkbookCell& at(int row, int column) const;
};

// The sheets of a workbook in their order, read with python3-openpyxl (read_workbook.py beside this
// file); fails the test, and gives nothing, when it cannot be read.
std::vector<WorkbookSheet> readWorkbook(const QString& path);

} // namespace tavrin::test
