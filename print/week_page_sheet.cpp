/*
 * Lays one record out as a worksheet with the proportions of its printed page. The page geometry
 * gives the planned sizes in millimetres; while the cells are written, the widest text of the day
 * columns and of the period headings is gathered, and the column widths and row heights are set
 * last from both. The borders follow two rules, one for the edges before columns and one for the
 * edges above rows, which GridLines applies to each cell.
 */
#include "week_page_sheet.h"

#include "grid_lines.h"
#include "report.h"
#include "report_geometry.h"
#include "sheet_writer.h"
#include "text_measure.h"
#include "week_page_painter.h"

#include "data/week_grid.h"

#include <algorithm>

namespace tavrin {

namespace {

constexpr int TitleRow = 0;
constexpr int HeadingRow = 1;
constexpr int FirstPeriodRow = 2;
constexpr int PeriodColumn = 0;

using Line = CellStyle::Line;

} // namespace

void writeWeekPageSheet(SheetWriter& sheet, const ReportLayout& layout, const ReportRecord& record,
                        QSizeF areaMm, const TextMeasure& measure) {
    const WeekPageGeometry page = weekPageGeometry(layout, areaMm);
    const int lastColumn = layout.days;
    // One past the last period: 2 + 7 = 9, so the periods take rows 2 to 8.
    constexpr int endRow = FirstPeriodRow + PeriodsPerDay;
    // Bold around the grid and along its headings, as on the printed page.
    const auto beforeColumn = [lastColumn](int column) {
        // The edge before lastColumn + 1 is the right border. With 5 days, edges 0, 1 and 6 are
        // bold and 2 to 5 thin.
        return column <= PeriodColumn + 1 || column > lastColumn ? Line::Bold : Line::Thin;
    };
    const auto aboveRow = [](int row) {
        return row <= FirstPeriodRow || row == endRow ? Line::Bold : Line::Thin;
    };
    const GridLines lines{beforeColumn, aboveRow};

    CellStyle title{layout.titlePt, true};
    // The title row is only planned for one line, so a long title has to shrink, not wrap.
    title.shrink = true;
    sheet.merged(TitleRow, PeriodColumn, TitleRow, lastColumn, weekPageTitle(layout.kind, record), title);

    const CellStyle heading{layout.headingPt, true, WeekPageHeadingGrey};
    const CellStyle course{layout.coursePt, true};
    double dayText = 0;
    double periodText = 0;
    sheet.text(HeadingRow, PeriodColumn, {}, lines.at(HeadingRow, PeriodColumn, heading));
    for (int day = 1; day <= layout.days; ++day) {
        const QString label = QString::fromStdString(dayLabel(day));
        sheet.text(HeadingRow, day, label, lines.at(HeadingRow, day, heading));
        dayText = std::max(dayText, measure.width(label, layout.headingPt, true));
    }
    for (int period = 1; period <= PeriodsPerDay; ++period) {
        const int row = FirstPeriodRow + period - 1;
        const QString label = QString::fromStdString(periodLabel(period));
        sheet.text(row, PeriodColumn, label, lines.at(row, PeriodColumn, heading));
        periodText = std::max(periodText, measure.width(label, layout.headingPt, true));
        for (int day = 1; day <= layout.days; ++day) {
            // The slot less one is the index into cells, so the record must hold a cell for each
            // period of the layout's days.
            const ReportCell& cell = record.cells[static_cast<std::size_t>(slotOf(day, period) - 1)];
            sheet.twoLines(row, day, cell.course, lines.at(row, day, course), cell.detail, layout.detailPt);
            dayText = std::max({dayText, measure.width(cell.course, layout.coursePt, true),
                                measure.width(cell.detail, layout.detailPt)});
        }
    }

    sheet.columnWidth(PeriodColumn, PeriodColumn, fittedMm(page.periodWidth, periodText, page.padding));
    // One width serves all days: a single long course or detail widens every day column.
    sheet.columnWidth(1, lastColumn, fittedMm(page.dayWidth, dayText, page.padding));
    sheet.rowHeight(TitleRow, fittedMm(page.titleHeight, measure.lineHeight(layout.titlePt, true), 0));
    sheet.rowHeight(HeadingRow,
                    fittedMm(page.headingHeight, measure.lineHeight(layout.headingPt, true), page.padding));
    // The course stands over the detail, so a row needs the height of one line of each.
    const double cellText = measure.lineHeight(layout.coursePt, true) + measure.lineHeight(layout.detailPt);
    for (int row = FirstPeriodRow; row < endRow; ++row)
        sheet.rowHeight(row, fittedMm(page.periodHeight, cellText, page.padding));
}

} // namespace tavrin
