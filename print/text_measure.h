#pragma once

#include <QFont>
#include <QImage>
#include <QString>

namespace tavrin {

// Sizes of text in the layout's font, in points, as a spreadsheet needs them to make its columns wide
// enough and its rows high enough for what they hold.
class TextMeasure {
  public:
    explicit TextMeasure(QString fontFamily);

    // One line of text.
    double width(const QString& text, double points, bool bold = false) const;
    // From one line to the next.
    double lineHeight(double points, bool bold = false) const;
    // The widest of its characters.
    double widestCharacter(const QString& text, double points, bool bold = false) const;
    // The lines the text takes where it is wrapped at `widthPoints`: a line breaks between any two
    // characters, as a spreadsheet breaks Chinese text; a character wider than the line has one of its own.
    int wrappedLines(const QString& text, double points, bool bold, double widthPoints) const;

  private:
    QFont font(double points, bool bold) const;

    QString fontFamily_;
    QImage device_; // measures at 72 dots an inch, so that a dot is a point
};

} // namespace tavrin
