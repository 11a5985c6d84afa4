/*
 * Writes the whole-school timetable as one worksheet shaped like its printed page. Headings and
 * classes are written first, while the widest name and the widest character of a course are
 * gathered. The column width follows from these, then the number of lines the courses wrap to at
 * that width, and from that the row height, so the sizing steps at the end depend on their order.
 */
#include "whole_school_sheet.h"

#include "grid_lines.h"
#include "report.h"
#include "report_geometry.h"
#include "sheet_writer.h"
#include "text_measure.h"
#include "whole_school_painter.h"

#include "data/week_grid.h"

#include <algorithm>

namespace tavrin {

namespace {

constexpr int TitleRow = 0;
constexpr int DayRow = 1;
constexpr int PeriodRow = 2;
constexpr int FirstClassRow = 3;
constexpr int NameColumn = 0;

using Line = CellStyle::Line;

// Columns count from the name column at 0: day 2, period 3 gives 0 + 7 + 3 = 10.
int columnOf(int day, int period) {
    return NameColumn + (day - 1) * PeriodsPerDay + period;
}

} // namespace

void writeWholeSchoolSheet(SheetWriter& sheet, const Report& report, QSizeF areaMm,
                           const TextMeasure& measure) {
    const ReportLayout& layout = report.layout;
    const int classes = static_cast<int>(report.records.size());
    const WholeSchoolGeometry page = wholeSchoolGeometry(layout, areaMm, classes);
    const int lastColumn = columnOf(layout.days, PeriodsPerDay);
    const int endRow = FirstClassRow + classes;
    // Bold around the table, beside the class column, between the days and under the headings.
    const auto beforeColumn = [](int column) {
        // Bold before columns 0, 1, 8, 15 and so on. With 5 days the last column is 35, and the
        // edge after it, 36, is bold by the same rule as (36 - 1) % 7 is 0.
        const bool bold = column == NameColumn || (column - NameColumn - 1) % PeriodsPerDay == 0;
        return bold ? Line::Bold : Line::Thin;
    };
    const auto aboveRow = [endRow](int row) {
        // The edge above PeriodRow stays thin, as it only parts the days from their periods.
        const bool bold = row == DayRow || row == FirstClassRow || row == endRow;
        return bold ? Line::Bold : Line::Thin;
    };
    const GridLines lines{beforeColumn, aboveRow};

    CellStyle title{layout.titlePt, true};
    title.shrink = true;
    sheet.merged(TitleRow, NameColumn, TitleRow, lastColumn, report.title, title);

    const CellStyle heading{layout.headingPt, true, WholeSchoolHeadingGrey};
    const CellStyle digit{layout.headingPt, false, WholeSchoolHeadingGrey};
    // The class heading spans both heading rows, so its lines are asked for around the whole block
    // and not for a single cell.
    sheet.merged(DayRow, NameColumn, PeriodRow, NameColumn, QStringLiteral("班级"),
                 lines.around(DayRow, NameColumn, PeriodRow, NameColumn, heading));
    // The heading counts as well, so the column fits it even when all class names are shorter.
    double nameText = measure.width(QStringLiteral("班级"), layout.headingPt, true);
    double cellText = 0;
    for (int day = 1; day <= layout.days; ++day) {
        sheet.merged(DayRow, columnOf(day, 1), DayRow, columnOf(day, PeriodsPerDay),
                     QString::fromStdString(dayLabel(day)),
                     lines.around(DayRow, columnOf(day, 1), DayRow, columnOf(day, PeriodsPerDay), heading));
        for (int period = 1; period <= PeriodsPerDay; ++period) {
            sheet.text(PeriodRow, columnOf(day, period), QString::number(period),
                       lines.at(PeriodRow, columnOf(day, period), digit));
            // Day names are left out of the measuring because each spreads over seven columns.
            cellText = std::max(cellText, measure.width(QString::number(period), layout.headingPt));
        }
    }

    const double namePt = wholeSchoolNamePt(layout);
    // The return type keeps this a reference into the record; without it each call would copy the
    // string.
    const auto courseAt = [&](const ReportRecord& record, int day, int period) -> const QString& {
        return record.cells[static_cast<std::size_t>(slotOf(day, period) - 1)].course;
    };
    for (int index = 0; index < classes; ++index) {
        const ReportRecord& record = report.records[static_cast<std::size_t>(index)];
        const int row = FirstClassRow + index;
        // 255 means no fill, so only every second class is striped, as on the page.
        const int grey = index % 2 == 1 ? WholeSchoolStripeGrey : 255;
        sheet.text(row, NameColumn, record.name, lines.at(row, NameColumn, {namePt, false, grey}));
        nameText = std::max(nameText, measure.width(record.name, namePt));
        for (int day = 1; day <= layout.days; ++day)
            for (int period = 1; period <= PeriodsPerDay; ++period) {
                sheet.text(row, columnOf(day, period), courseAt(record, day, period),
                           lines.at(row, columnOf(day, period), {layout.coursePt, false, grey}));
                // Only the widest character counts, not the whole course: the column must hold one
                // character, and the rest may wrap.
                cellText = std::max(cellText,
                                    measure.widestCharacter(courseAt(record, day, period), layout.coursePt));
            }
    }

    // Settled before the lines are counted, since the wrapping depends on the final width.
    const double cellWidth = fittedMm(page.cellWidth, cellText, page.padding);
    // A course too wide for its cell goes on as many lines as it needs, as the page stacks it.
    int courseLines = 1;
    // The course that wraps to the most lines sets the height of all class rows, and 1 is the
    // least. The room for text is the cell less its padding on both sides, divided by MmPerPoint
    // because the measure works in points.
    for (const ReportRecord& record : report.records)
        for (int day = 1; day <= layout.days; ++day)
            for (int period = 1; period <= PeriodsPerDay; ++period)
                courseLines = std::max(
                    courseLines, measure.wrappedLines(courseAt(record, day, period), layout.coursePt, false,
                                                      (cellWidth - 2 * page.padding) / MmPerPoint));
    sheet.columnWidth(NameColumn, NameColumn, fittedMm(page.nameWidth, nameText, page.padding));
    sheet.columnWidth(columnOf(1, 1), lastColumn, cellWidth);
    sheet.rowHeight(TitleRow, fittedMm(page.titleHeight, measure.lineHeight(layout.titlePt, true), 0));
    for (int row : {DayRow, PeriodRow})
        sheet.rowHeight(row, fittedMm(page.headingHeight, measure.lineHeight(layout.headingPt, true), 0));
    // A name counts as one line, since its column was made wide enough for the longest.
    const double rowText =
        std::max(courseLines * measure.lineHeight(layout.coursePt), measure.lineHeight(namePt));
    for (int row = FirstClassRow; row < endRow; ++row)
        sheet.rowHeight(row, fittedMm(page.rowHeight, rowText, 0));
    // The first cell that scrolls is period 1 of day 1 in the first class row; everything above
    // and to the left of it stays.
    sheet.freeze(FirstClassRow, NameColumn + 1);
}

} // namespace tavrin
