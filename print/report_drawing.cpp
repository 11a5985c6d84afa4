/*
 * Puts text, rules and grey areas on the page for the timetable painters, turning millimetres into
 * device units. courseText() chooses between one line and stacked characters and leaves the rest
 * to fittedText(), which shrinks and cuts. Both add what they drew to one running text that the
 * PDF export reads after painting. Painter, device and layout are held by reference and must
 * outlive the object.
 */
#include "report_drawing.h"

#include "report_layout.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

namespace tavrin {

namespace {

constexpr double SmallestShrink = 0.6;
// From full size six steps are possible, as 0.92 to the sixth is about 0.606 and a seventh would
// fall below 0.6: 10 points end at about 6.06.
constexpr double ShrinkStep = 0.92;
// Stacked characters may sit closer than the font's line spacing, which leaves room above and below.
constexpr double StackedLineFill = 1.3;

} // namespace

// The scale is worked out once, from the horizontal resolution, so the device's resolution has to
// be set before this object is made.
ReportDrawing::ReportDrawing(QPainter& painter, QPagedPaintDevice& device, const ReportLayout& layout)
    : painter_(painter), device_(device), layout_(layout), unitsPerMm_(device.logicalDpiX() / 25.4) {}

QRectF ReportDrawing::page() const {
    return QRectF(0, 0, device_.width(), device_.height());
}

QSizeF ReportDrawing::pageMm() const {
    return page().size() / unitsPerMm_;
}

QFont ReportDrawing::font(double points, bool bold) const {
    QFont font(layout_.fontFamily);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

void ReportDrawing::fittedText(const QRectF& box, const QString& text, const QFont& font,
                               Qt::Alignment alignment) const {
    if (text.isEmpty() || box.width() <= 0 || box.height() <= 0)
        return;
    QFont fitted = font;
    const double smallest = font.pointSizeF() * SmallestShrink;
    QFontMetricsF metrics(fitted, painter_.device());
    // The next size is tested before it is taken, so the font never passes the lower limit. The
    // metrics are made anew after each step because they keep the font they were built with.
    while ((metrics.horizontalAdvance(text) > box.width() || metrics.height() > box.height()) &&
           fitted.pointSizeF() * ShrinkStep >= smallest) {
        fitted.setPointSizeF(fitted.pointSizeF() * ShrinkStep);
        metrics = QFontMetricsF(fitted, painter_.device());
    }
    QString shown = text;
    // Cuts by width alone; a line still too high is left to the clip. A character stored as a
    // surrogate pair loses both halves at once.
    while (shown.size() > 1 && metrics.horizontalAdvance(shown) > box.width())
        shown.chop(shown.size() > 1 && shown.back().isLowSurrogate() ? 2 : 1);
    painter_.save();
    painter_.setClipRect(box, Qt::IntersectClip);
    painter_.setFont(fitted);
    painter_.setPen(Qt::black);
    painter_.drawText(box, alignment | Qt::TextSingleLine, shown);
    painter_.restore();
    // The cut text is recorded, not the one asked for, so that the collected text matches the
    // page.
    drawnText_ += shown;
}

void ReportDrawing::courseText(const QRectF& box, const QString& course, const QFont& font) const {
    const QFontMetricsF metrics(font, painter_.device());
    const auto characters = static_cast<double>(course.size());
    if (course.size() < 2 || metrics.horizontalAdvance(course) <= box.width() ||
        metrics.height() * characters > box.height() * StackedLineFill) {
        fittedText(box, course, font);
        return;
    }
    // Each character centred on its share of the box, in a line of the font's full height: the lines
    // overlap by the font's inner spacing, and the box clips what would stand outside it.
    const double share = box.height() / characters;
    painter_.save();
    painter_.setClipRect(box, Qt::IntersectClip);
    painter_.setFont(font);
    painter_.setPen(Qt::black);
    for (qsizetype i = 0; i < course.size(); ++i) {
        const double middle = box.top() + (static_cast<double>(i) + 0.5) * share;
        painter_.drawText(QRectF(box.left(), middle - metrics.height() / 2, box.width(), metrics.height()),
                          Qt::AlignCenter | Qt::TextSingleLine, course.mid(i, 1));
    }
    painter_.restore();
    drawnText_ += course;
}

void ReportDrawing::line(double x1, double y1, double x2, double y2, double widthMm) const {
    painter_.save();
    // The square cap runs half the line's width past each end, which fills the corner where two
    // lines meet.
    painter_.setPen(QPen(Qt::black, mm(widthMm), Qt::SolidLine, Qt::SquareCap));
    painter_.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    painter_.restore();
}

void ReportDrawing::frame(const QRectF& box, double widthMm) const {
    painter_.save();
    painter_.setPen(QPen(Qt::black, mm(widthMm)));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(box);
    painter_.restore();
}

// Covers what is already there, so an area is filled before its text is drawn.
void ReportDrawing::fill(const QRectF& box, int grey) const {
    painter_.fillRect(box, QColor(grey, grey, grey));
}

} // namespace tavrin
