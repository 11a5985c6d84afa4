/*
 * Fills in a style's four borders, taking the right and bottom ones from the following column and
 * row.
 */
#include "grid_lines.h"

namespace tavrin {

CellStyle GridLines::around(int firstRow, int firstColumn, int lastRow, int lastColumn,
                            CellStyle style) const {
    style.left = beforeColumn(firstColumn);
    style.right = beforeColumn(lastColumn + 1);
    style.top = aboveRow(firstRow);
    style.bottom = aboveRow(lastRow + 1);
    return style;
}

} // namespace tavrin
