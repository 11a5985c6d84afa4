/*
 * Translates cells, sizes and page setup into calls on one library worksheet. Texts take their
 * format from the workbook's shared WorkbookStyles, and millimetres become pixels for columns,
 * points for rows and inches for margins. Calls that return an error code go through check(), and
 * the caller asks written() once the sheet is finished.
 */
#include "sheet_writer.h"

#include "report_geometry.h"

#include <QPageLayout>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

constexpr double PixelsPerMm = 96 / 25.4; // a column is as wide on paper as on a screen of 96 dots an inch

// The paper codes of the workbook format; 0 for a paper it has no code for, which then prints on the
// printer's own paper.
uint8_t paperCode(QPageSize::PageSizeId paper) {
    switch (paper) {
    case QPageSize::Letter:
        return 1;
    case QPageSize::A3:
        return 8;
    case QPageSize::A4:
        return 9;
    case QPageSize::A5:
        return 11;
    case QPageSize::B4:
        return 12;
    case QPageSize::B5:
        return 13;
    default:
        return 0;
    }
}

lxw_row_t rowOf(int row) {
    return static_cast<lxw_row_t>(row);
}

lxw_col_t columnOf(int column) {
    return static_cast<lxw_col_t>(column);
}

} // namespace

// With 5 mm on the page, 20 points of text and 1 mm of padding, the text needs about 7.06 + 2 =
// 9.06 mm, so 9.06 is returned; with 12 mm on the page it stays 12.
double fittedMm(double pageMm, double textPoints, double paddingMm) {
    return std::max(pageMm, textPoints * MmPerPoint + 2 * paddingMm);
}

SheetWriter::SheetWriter(lxw_worksheet* sheet, WorkbookStyles& styles) : sheet_(sheet), styles_(styles) {}

// The flag only goes from true to false, so a later success cannot hide an earlier refusal.
void SheetWriter::check(int error) {
    if (error != LXW_NO_ERROR)
        written_ = false;
}

void SheetWriter::text(int row, int column, const QString& text, const CellStyle& style) {
    lxw_format* format = styles_.format(style);
    // A blank cell still carries the format, so its border and fill are kept.
    if (text.isEmpty())
        check(worksheet_write_blank(sheet_, rowOf(row), columnOf(column), format));
    else
        check(
            worksheet_write_string(sheet_, rowOf(row), columnOf(column), text.toUtf8().constData(), format));
}

void SheetWriter::twoLines(int row, int column, const QString& first, const CellStyle& style,
                           const QString& second, double secondPoints) {
    CellStyle secondStyle = style;
    secondStyle.points = secondPoints;
    secondStyle.bold = false;
    // A rich string needs at least two parts with text in them, so a lone text is written as a
    // plain cell in its own type. If both are empty, the cell is blank in the second style.
    if (first.isEmpty() || second.isEmpty()) {
        text(row, column, first.isEmpty() ? second : first, first.isEmpty() ? secondStyle : style);
        return;
    }
    QByteArray firstText = first.toUtf8();
    // The line break belongs to the second part. Both byte arrays are named because the parts
    // point into them during the call.
    QByteArray secondText = (QLatin1Char('\n') + second).toUtf8();
    lxw_rich_string_tuple firstPart{styles_.format(style), firstText.data()};
    lxw_rich_string_tuple secondPart{styles_.format(secondStyle), secondText.data()};
    // The null pointer marks the end of the list. The format passed last is that of the whole
    // cell, while the parts bring only their fonts.
    lxw_rich_string_tuple* parts[] = {&firstPart, &secondPart, nullptr};
    check(worksheet_write_rich_string(sheet_, rowOf(row), columnOf(column), parts, styles_.format(style)));
}

void SheetWriter::merged(int firstRow, int firstColumn, int lastRow, int lastColumn, const QString& text,
                         const CellStyle& style) {
    // Both corners are included, and the range must cover more than one cell, or the library
    // refuses it.
    check(worksheet_merge_range(sheet_, rowOf(firstRow), columnOf(firstColumn), rowOf(lastRow),
                                columnOf(lastColumn), text.toUtf8().constData(), styles_.format(style)));
}

void SheetWriter::columnWidth(int firstColumn, int lastColumn, double mm) {
    // Widths are whole pixels: 20 mm is 75.6 and becomes 76.
    check(worksheet_set_column_pixels(sheet_, columnOf(firstColumn), columnOf(lastColumn),
                                      static_cast<uint32_t>(std::lround(mm * PixelsPerMm)), nullptr));
}

void SheetWriter::rowHeight(int row, double mm) {
    // Row heights are in points and may be fractions: 10 mm is about 28.35.
    check(worksheet_set_row(sheet_, rowOf(row), mm / MmPerPoint, nullptr));
}

void SheetWriter::freeze(int row, int column) {
    worksheet_freeze_panes(sheet_, rowOf(row), columnOf(column));
}

void SheetWriter::pageSetup(const QPageLayout& pageLayout) {
    // Code 0 sets no paper at all. The calls in this method return nothing, so there is no error
    // to check.
    if (const uint8_t paper = paperCode(pageLayout.pageSize().id()))
        worksheet_set_paper(sheet_, paper);
    if (pageLayout.orientation() == QPageLayout::Landscape)
        worksheet_set_landscape(sheet_);
    else
        worksheet_set_portrait(sheet_);
    const QMarginsF inches = pageLayout.margins(QPageLayout::Inch);
    // The library takes left, right, top, bottom, which is not the order of QMarginsF.
    worksheet_set_margins(sheet_, inches.left(), inches.right(), inches.top(), inches.bottom());
    // Every printed timetable is one page; so is every sheet, whatever the spreadsheet's fonts make of it.
    worksheet_fit_to_pages(sheet_, 1, 1);
    worksheet_center_horizontally(sheet_);
}

} // namespace tavrin
