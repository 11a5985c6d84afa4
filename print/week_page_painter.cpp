#include "week_page_painter.h"

#include "report.h"
#include "report_drawing.h"

#include "data/week_grid.h"

#include <QPagedPaintDevice>

namespace tavrin {

namespace {

constexpr double OuterLineMm = 0.6;
constexpr double InnerLineMm = 0.2;
constexpr int HeadingGrey = 232;

void paintPage(const ReportDrawing& draw, const ReportLayout& layout, const ReportRecord& record,
               const QString& caption) {
    const QRectF page = draw.page();
    const double titleHeight = draw.pointsToUnits(layout.titlePt) * 2.0;
    const QString title = record.name.isEmpty() ? caption : record.name + QStringLiteral("  ") + caption;
    draw.fittedText(QRectF(page.left(), page.top(), page.width(), titleHeight), title,
                    draw.font(layout.titlePt, true));

    const QRectF grid(page.left(), page.top() + titleHeight, page.width(), page.height() - titleHeight);
    const double headingHeight = draw.pointsToUnits(layout.headingPt) * 2.2;
    const double periodWidth = draw.pointsToUnits(layout.headingPt) * 4.5;
    const double cellWidth = (grid.width() - periodWidth) / layout.days;
    const double cellHeight = (grid.height() - headingHeight) / PeriodsPerDay;
    const QFont headingFont = draw.font(layout.headingPt, true);
    const QFont courseFont = draw.font(layout.coursePt, true);
    const QFont detailFont = draw.font(layout.detailPt);

    draw.fill(QRectF(grid.left(), grid.top(), grid.width(), headingHeight), HeadingGrey);
    draw.fill(QRectF(grid.left(), grid.top(), periodWidth, grid.height()), HeadingGrey);
    for (int day = 1; day <= layout.days; ++day) {
        const double x = grid.left() + periodWidth + (day - 1) * cellWidth;
        draw.fittedText(QRectF(x, grid.top(), cellWidth, headingHeight),
                        QString::fromStdString(dayLabel(day)), headingFont);
    }
    const double padding = draw.mm(1);
    for (int period = 1; period <= PeriodsPerDay; ++period) {
        const double y = grid.top() + headingHeight + (period - 1) * cellHeight;
        draw.fittedText(QRectF(grid.left(), y, periodWidth, cellHeight),
                        QString::fromStdString(periodLabel(period)), headingFont);
        for (int day = 1; day <= layout.days; ++day) {
            const ReportCell& cell = record.cells[static_cast<std::size_t>(slotOf(day, period) - 1)];
            const QRectF box(grid.left() + periodWidth + (day - 1) * cellWidth + padding, y + padding,
                             cellWidth - 2 * padding, cellHeight - 2 * padding);
            const double courseHeight = box.height() * 0.6;
            draw.fittedText(QRectF(box.left(), box.top(), box.width(), courseHeight), cell.course, courseFont,
                            Qt::AlignHCenter | Qt::AlignBottom);
            draw.fittedText(
                QRectF(box.left(), box.top() + courseHeight, box.width(), box.height() - courseHeight),
                cell.detail, detailFont, Qt::AlignHCenter | Qt::AlignVCenter);
        }
    }

    for (int column = 1; column <= layout.days; ++column) {
        const double x = grid.left() + periodWidth + (column - 1) * cellWidth;
        draw.line(x, grid.top(), x, grid.bottom(), column == 1 ? OuterLineMm : InnerLineMm);
    }
    for (int row = 1; row <= PeriodsPerDay; ++row) {
        const double y = grid.top() + headingHeight + (row - 1) * cellHeight;
        draw.line(grid.left(), y, grid.right(), y, row == 1 ? OuterLineMm : InnerLineMm);
    }
    draw.frame(grid, OuterLineMm);
}

} // namespace

void paintWeekPages(const ReportDrawing& draw, const Report& report, const QString& caption) {
    bool first = true;
    for (const ReportRecord& record : report.records) {
        if (!first)
            draw.device().newPage();
        first = false;
        paintPage(draw, report.layout, record, caption);
    }
}

} // namespace tavrin
