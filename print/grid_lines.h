#pragma once

#include "workbook_styles.h"

#include <functional>

namespace tavrin {

// The lines of a sheet's grid, told by the line on the left of each column and the line above each row,
// so that two cells side by side agree on the line between them.
struct GridLines {
    std::function<CellStyle::Line(int column)> beforeColumn;
    std::function<CellStyle::Line(int row)> aboveRow;

    // The style for the cells from the first to the last row and column (one cell, or a merged range),
    // with the grid's lines around them.
    CellStyle around(int firstRow, int firstColumn, int lastRow, int lastColumn, CellStyle style) const;
    CellStyle at(int row, int column, const CellStyle& style) const {
        return around(row, column, row, column, style);
    }
};

} // namespace tavrin
