/*
 * Measures text through font metrics tied to a tiny image set to 72 dots an inch, so results come
 * out in points whatever the screen's resolution. Wrapping and the widest character both work from
 * the advances of single characters.
 */
#include "text_measure.h"

#include <QFontMetricsF>

#include <algorithm>
#include <utility>
#include <vector>

namespace tavrin {

namespace {

constexpr int DotsPerMetreAt72Dpi = 2835; // 72 / 0.0254

// The advance of each character; a character of two units counts once.
std::vector<double> characterAdvances(const QString& line, const QFontMetricsF& metrics) {
    std::vector<double> advances;
    for (qsizetype i = 0; i < line.size(); ++i) {
        // A surrogate pair is measured as one piece; half of it has no meaningful width.
        const qsizetype length = line[i].isHighSurrogate() && i + 1 < line.size() ? 2 : 1;
        advances.push_back(metrics.horizontalAdvance(line.mid(i, length)));
        i += length - 1;
    }
    return advances;
}

} // namespace

// Nothing is drawn on the one-pixel image; it only carries the resolution.
TextMeasure::TextMeasure(QString fontFamily)
    : fontFamily_(std::move(fontFamily)), device_(1, 1, QImage::Format_ARGB32) {
    device_.setDotsPerMeterX(DotsPerMetreAt72Dpi);
    device_.setDotsPerMeterY(DotsPerMetreAt72Dpi);
}

QFont TextMeasure::font(double points, bool bold) const {
    QFont font(fontFamily_);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

double TextMeasure::width(const QString& text, double points, bool bold) const {
    return QFontMetricsF(font(points, bold), &device_).horizontalAdvance(text);
}

double TextMeasure::lineHeight(double points, bool bold) const {
    return QFontMetricsF(font(points, bold), &device_).lineSpacing();
}

double TextMeasure::widestCharacter(const QString& text, double points, bool bold) const {
    const std::vector<double> advances = characterAdvances(text, QFontMetricsF(font(points, bold), &device_));
    // Empty text has no widest character and gives 0.
    return advances.empty() ? 0 : *std::max_element(advances.begin(), advances.end());
}

int TextMeasure::wrappedLines(const QString& text, double points, bool bold, double widthPoints) const {
    int lines = 1;
    double used = 0;
    for (const double advance : characterAdvances(text, QFontMetricsF(font(points, bold), &device_))) {
        // Five characters of 10 points at a width of 25 break after the second and fourth, giving
        // 3 lines. Requiring used > 0 keeps a character wider than the line from leaving an empty
        // line before it. Empty text counts as one line.
        if (used > 0 && used + advance > widthPoints) {
            ++lines;
            used = 0;
        }
        used += advance;
    }
    return lines;
}

} // namespace tavrin
