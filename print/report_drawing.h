#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

class QPagedPaintDevice;
class QPainter;

namespace tavrin {

struct ReportLayout;

// Drawing helpers shared by the painters, in millimetres and points whatever the device's resolution.
class ReportDrawing {
  public:
    // The painter must be active on the device.
    ReportDrawing(QPainter& painter, QPagedPaintDevice& device, const ReportLayout& layout);

    double mm(double millimetres) const { return millimetres * unitsPerMm_; }
    // The drawable area of the page (inside the margins) in device units.
    QRectF page() const;
    // Its size in millimetres.
    QSizeF pageMm() const;
    QFont font(double points, bool bold = false) const;

    // Text in a box: shrunk (to no less than 60 % of its size) until it fits, then cut at a whole
    // character; never drawn outside the box.
    void fittedText(const QRectF& box, const QString& text, const QFont& font,
                    Qt::Alignment alignment = Qt::AlignCenter) const;
    // A course in a cell: in one line where it fits across at the font's size, else one character over
    // the other where the box is high enough for that, else shrunk and cut as fittedText().
    void courseText(const QRectF& box, const QString& course, const QFont& font) const;
    void line(double x1, double y1, double x2, double y2, double widthMm) const;
    void frame(const QRectF& box, double widthMm) const;
    void fill(const QRectF& box, int grey) const;

    QPagedPaintDevice& device() const { return device_; }
    // Every text drawn so far, as it stands on the pages (what was cut off is not in it).
    const QString& drawnText() const { return drawnText_; }

  private:
    QPainter& painter_;
    QPagedPaintDevice& device_;
    const ReportLayout& layout_;
    double unitsPerMm_;
    mutable QString drawnText_;
};

} // namespace tavrin
