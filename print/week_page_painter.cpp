/*
 * Paints class and teacher timetables, one page a record, and supplies the captions and titles
 * that go with them. Each page is worked out in millimetres by weekPageGeometry() and converted by
 * the drawing's mm() before use. A page is painted from back to front: grey headings, then texts,
 * then lines and the frame.
 */
#include "week_page_painter.h"

#include "report.h"
#include "report_drawing.h"
#include "report_geometry.h"

#include "data/week_grid.h"

#include <QPagedPaintDevice>

namespace tavrin {

namespace {

constexpr double OuterLineMm = 0.6;
constexpr double InnerLineMm = 0.2;

void paintPage(const ReportDrawing& draw, const ReportLayout& layout, const ReportRecord& record) {
    const QRectF page = draw.page();
    // Sizes come from the layout and the page together, so the grid follows the paper.
    const WeekPageGeometry geometry = weekPageGeometry(layout, draw.pageMm());
    const double titleHeight = draw.mm(geometry.titleHeight);
    draw.fittedText(QRectF(page.left(), page.top(), page.width(), titleHeight),
                    weekPageTitle(layout.kind, record), draw.font(layout.titlePt, true));

    // The grid takes all of the page below the title.
    const QRectF grid(page.left(), page.top() + titleHeight, page.width(), page.height() - titleHeight);
    const double headingHeight = draw.mm(geometry.headingHeight);
    const double periodWidth = draw.mm(geometry.periodWidth);
    const double cellWidth = draw.mm(geometry.dayWidth);
    const double cellHeight = draw.mm(geometry.periodHeight);
    const QFont headingFont = draw.font(layout.headingPt, true);
    const QFont courseFont = draw.font(layout.coursePt, true);
    const QFont detailFont = draw.font(layout.detailPt);

    // The fills come first, or they would cover the heading texts and lines. The two overlap in
    // the top left corner.
    draw.fill(QRectF(grid.left(), grid.top(), grid.width(), headingHeight), WeekPageHeadingGrey);
    draw.fill(QRectF(grid.left(), grid.top(), periodWidth, grid.height()), WeekPageHeadingGrey);
    for (int day = 1; day <= layout.days; ++day) {
        // Days count from 1, so day 1 starts right after the period column and day 3 two cell
        // widths further on.
        const double x = grid.left() + periodWidth + (day - 1) * cellWidth;
        draw.fittedText(QRectF(x, grid.top(), cellWidth, headingHeight),
                        QString::fromStdString(dayLabel(day)), headingFont);
    }
    const double padding = draw.mm(geometry.padding);
    for (int period = 1; period <= PeriodsPerDay; ++period) {
        const double y = grid.top() + headingHeight + (period - 1) * cellHeight;
        draw.fittedText(QRectF(grid.left(), y, periodWidth, cellHeight),
                        QString::fromStdString(periodLabel(period)), headingFont);
        for (int day = 1; day <= layout.days; ++day) {
            // Slots count from 1 and the cells from 0. The record must have a cell for each slot
            // of the days shown, even where there is no lesson.
            const ReportCell& cell = record.cells[static_cast<std::size_t>(slotOf(day, period) - 1)];
            const QRectF box(grid.left() + periodWidth + (day - 1) * cellWidth + padding, y + padding,
                             cellWidth - 2 * padding, cellHeight - 2 * padding);
            // The course gets the upper 60% of the box and sits at its bottom edge, close to the
            // detail below: a box 20 mm high gives 12 mm and 8 mm.
            const double courseHeight = box.height() * 0.6;
            draw.fittedText(QRectF(box.left(), box.top(), box.width(), courseHeight), cell.course, courseFont,
                            Qt::AlignHCenter | Qt::AlignBottom);
            draw.fittedText(
                QRectF(box.left(), box.top() + courseHeight, box.width(), box.height() - courseHeight),
                cell.detail, detailFont, Qt::AlignHCenter | Qt::AlignVCenter);
        }
    }

    // Each line is the left edge of a day. The first one parts the period column from the days and
    // is thick like the frame; the right edge of the last day is left to the frame.
    for (int column = 1; column <= layout.days; ++column) {
        const double x = grid.left() + periodWidth + (column - 1) * cellWidth;
        draw.line(x, grid.top(), x, grid.bottom(), column == 1 ? OuterLineMm : InnerLineMm);
    }
    // Likewise the top edge of each period, the first one parting the heading row from the
    // lessons.
    for (int row = 1; row <= PeriodsPerDay; ++row) {
        const double y = grid.top() + headingHeight + (row - 1) * cellHeight;
        draw.line(grid.left(), y, grid.right(), y, row == 1 ? OuterLineMm : InnerLineMm);
    }
    // Drawn last, so the thick frame lies over the ends of the thin lines.
    draw.frame(grid, OuterLineMm);
}

} // namespace

// Every kind but the teacher timetable gets 课程表. The workbook also uses the caption to name a
// sheet whose record name cannot serve.
QString weekPageCaption(ReportKind kind) {
    return kind == ReportKind::TeacherTimetable ? QStringLiteral("任课表") : QStringLiteral("课程表");
}

// A record without a name gets the caption alone, with no leading spaces.
QString weekPageTitle(ReportKind kind, const ReportRecord& record) {
    const QString caption = weekPageCaption(kind);
    return record.name.isEmpty() ? caption : record.name + QStringLiteral("  ") + caption;
}

void paintWeekPages(const ReportDrawing& draw, const Report& report) {
    bool first = true;
    for (const ReportRecord& record : report.records) {
        // The device already stands on its first page, so a new one is started only between
        // records: three records make two calls. Starting one after each record would end with a
        // blank page, and a report without records paints nothing.
        if (!first)
            draw.device().newPage();
        first = false;
        paintPage(draw, report.layout, record);
    }
}

} // namespace tavrin
