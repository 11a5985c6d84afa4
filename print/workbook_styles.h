#pragma once

#include <QByteArray>
#include <QString>

#include <compare>
#include <map>

struct lxw_format;
struct lxw_workbook;

namespace tavrin {

// How a cell of a workbook looks: the type of its text, its grey, the line on each side. Its text stands
// in the middle, wrapped onto more lines where it is too wide, or shrunk into one line (the titles).
struct CellStyle {
    enum class Line { None, Thin, Bold };

    double points = 0;
    bool bold = false;
    int grey = 255; // 255 is white: no fill
    Line left = Line::None;
    Line right = Line::None;
    Line top = Line::None;
    Line bottom = Line::None;
    bool shrink = false;

    auto operator<=>(const CellStyle&) const = default;
};

// The formats of one workbook, each made once, all in the report's font and marked as Chinese type so
// that a spreadsheet without that font takes a Chinese one.
class WorkbookStyles {
  public:
    WorkbookStyles(lxw_workbook* workbook, const QString& fontFamily);

    lxw_format* format(const CellStyle& style);

  private:
    lxw_workbook* workbook_;
    QByteArray fontName_;
    std::map<CellStyle, lxw_format*> formats_;
};

} // namespace tavrin
