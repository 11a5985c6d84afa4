/*
 * Draws the whole-school timetable on a single page from sizes in millimetres, which the drawing
 * turns into its own units. The title comes first, then two heading rows, then one row for each
 * record, and the lines between columns last. Within this order fills go before the texts and
 * lines that lie on them, since later drawing covers earlier.
 */
#include "whole_school_painter.h"

#include "report.h"
#include "report_drawing.h"
#include "report_geometry.h"

#include "data/week_grid.h"

#include <algorithm>

namespace tavrin {

namespace {

constexpr double OuterLineMm = 0.5;
constexpr double DayLineMm = 0.35;
constexpr double InnerLineMm = 0.12;
constexpr double LargestNamePt = 12;

} // namespace

// A course type of 10 pt gives names of 10 pt, one of 14 pt gives 12 pt. The sheet version takes
// its name type from here too, so both agree.
double wholeSchoolNamePt(const ReportLayout& layout) {
    return std::min(layout.coursePt, LargestNamePt);
}

void paintWholeSchoolTimetable(const ReportDrawing& draw, const Report& report) {
    const ReportLayout& layout = report.layout;
    const QRectF page = draw.page();
    const WholeSchoolGeometry geometry =
        wholeSchoolGeometry(layout, draw.pageMm(), static_cast<int>(report.records.size()));
    const double titleHeight = draw.mm(geometry.titleHeight);
    draw.fittedText(QRectF(page.left(), page.top(), page.width(), titleHeight), report.title,
                    draw.font(layout.titlePt, true));

    // Slots run through the whole week: 5 days of 7 periods make 35 columns.
    const int columns = layout.days * PeriodsPerDay;
    const double cellWidth = draw.mm(geometry.cellWidth);
    const double nameWidth = draw.mm(geometry.nameWidth);
    const double headingHeight = draw.mm(geometry.headingHeight);
    const double top = page.top() + titleHeight;
    const double rowsTop = top + 2 * headingHeight;
    const double rowHeight = draw.mm(geometry.rowHeight);
    // The table ends under its last record, not at the foot of the page; with no records it ends
    // right under the headings.
    const double bottom = rowsTop + rowHeight * static_cast<double>(report.records.size());
    const QFont headingFont = draw.font(layout.headingPt, true);
    const QFont nameFont = draw.font(wholeSchoolNamePt(layout));
    const QFont digitFont = draw.font(layout.headingPt);
    const QFont courseFont = draw.font(layout.coursePt);

    draw.fill(QRectF(page.left(), top, page.width(), 2 * headingHeight), WholeSchoolHeadingGrey);
    draw.fittedText(QRectF(page.left(), top, nameWidth, 2 * headingHeight), QStringLiteral("班级"),
                    headingFont);
    for (int day = 1; day <= layout.days; ++day) {
        // Each day starts a full day of cells after the one before: day 2 begins 7 cells right of
        // the name column.
        const double x = page.left() + nameWidth + (day - 1) * PeriodsPerDay * cellWidth;
        draw.fittedText(QRectF(x, top, PeriodsPerDay * cellWidth, headingHeight),
                        QString::fromStdString(dayLabel(day)), headingFont);
        for (int period = 1; period <= PeriodsPerDay; ++period)
            draw.fittedText(
                QRectF(x + (period - 1) * cellWidth, top + headingHeight, cellWidth, headingHeight),
                QString::number(period), digitFont);
    }

    const double padding = draw.mm(geometry.padding);
    for (std::size_t row = 0; row < report.records.size(); ++row) {
        const ReportRecord& record = report.records[row];
        const double y = rowsTop + static_cast<double>(row) * rowHeight;
        // The second, fourth and further even rows are striped. The fill must precede the row's
        // texts and its top line, or it would hide them.
        if (row % 2 == 1)
            draw.fill(QRectF(page.left(), y, page.width(), rowHeight), WholeSchoolStripeGrey);
        draw.fittedText(QRectF(page.left() + padding, y, nameWidth - 2 * padding, rowHeight), record.name,
                        nameFont);
        // Slot 8 is the first period of day 2 and is read from cells[7].
        for (int slot = 1; slot <= columns; ++slot) {
            const double x = page.left() + nameWidth + (slot - 1) * cellWidth;
            draw.courseText(QRectF(x + padding, y, cellWidth - 2 * padding, rowHeight),
                            record.cells[static_cast<std::size_t>(slot - 1)].course, courseFont);
        }
        // Each row draws only its top edge. That of row 0 parts the headings from the classes and
        // is thick; the bottom edge of the last row is left to the frame.
        draw.line(page.left(), y, page.right(), y, row == 0 ? OuterLineMm : InnerLineMm);
    }

    // Between the day and the period headings; the name column's heading spans both.
    draw.line(page.left() + nameWidth, top + headingHeight, page.right(), top + headingHeight, InnerLineMm);
    for (int column = 0; column <= columns; ++column) {
        const double x = page.left() + nameWidth + column * cellWidth;
        // Columns 0, 7, 14 and so on are day edges and rise to the top of the day headings. The
        // others start below them, so that no line cuts through a day's name.
        const bool dayEdge = column % PeriodsPerDay == 0;
        draw.line(x, dayEdge ? top : top + headingHeight, x, bottom,
                  column == 0 ? OuterLineMm
                  : dayEdge   ? DayLineMm
                              : InnerLineMm);
    }
    // Drawn last, so that the thick outline covers the ends of the thinner lines.
    draw.frame(QRectF(page.left(), top, page.width(), bottom - top), OuterLineMm);
}

} // namespace tavrin
