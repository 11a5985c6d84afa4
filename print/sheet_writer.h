#pragma once

#include "workbook_styles.h"

#include <QString>

class QPageLayout;
struct lxw_worksheet;

namespace tavrin {

// The size of a part of the page, or more where its text (of that many points, with the padding on
// either side) needs more.
double fittedMm(double pageMm, double textPoints, double paddingMm);

// Writes one sheet of a workbook in the program's terms: texts in styled cells, sizes in millimetres,
// the page setup of a page layout. The first thing the library refuses is kept, so that a workbook with
// anything missing is not taken for written.
class SheetWriter {
  public:
    SheetWriter(lxw_worksheet* sheet, WorkbookStyles& styles);

    // An empty text leaves the cell blank, in its style.
    void text(int row, int column, const QString& text, const CellStyle& style);
    // The first text over the second, each in its own type (the course over the teacher or the class);
    // either alone where the other is empty.
    void twoLines(int row, int column, const QString& first, const CellStyle& style, const QString& second,
                  double secondPoints);
    void merged(int firstRow, int firstColumn, int lastRow, int lastColumn, const QString& text,
                const CellStyle& style);
    void columnWidth(int firstColumn, int lastColumn, double mm);
    void rowHeight(int row, double mm);
    // Rows above and columns left of the cell stay in view when the sheet scrolls.
    void freeze(int row, int column);
    // The paper, orientation and margins of the page layout, the sheet fitted to one page.
    void pageSetup(const QPageLayout& pageLayout);

    bool written() const { return written_; }

  private:
    void check(int error);

    lxw_worksheet* sheet_;
    WorkbookStyles& styles_;
    bool written_ = true;
};

} // namespace tavrin
