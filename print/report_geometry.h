#pragma once

#include <QSizeF>

namespace tavrin {

struct ReportLayout;

inline constexpr double MmPerPoint = 25.4 / 72.0;

// The greys of the headings and of every other whole-school row (0 black, 255 white).
inline constexpr int WeekPageHeadingGrey = 232;
inline constexpr int WholeSchoolHeadingGrey = 225;
inline constexpr int WholeSchoolStripeGrey = 242;

// Where the parts of a class or teacher page stand, in millimetres of the page's drawable area: the
// painter draws by it and the workbook sizes its rows and columns by it, so both make the same page.
struct WeekPageGeometry {
    double titleHeight = 0;
    double headingHeight = 0; // the row of day headings
    double periodWidth = 0;   // the column of period headings
    double dayWidth = 0;
    double periodHeight = 0;
    double padding = 0; // kept free inside a cell on every side
};
WeekPageGeometry weekPageGeometry(const ReportLayout& layout, QSizeF areaMm);

// The same for the whole-school page. The rows are as high as the layout's band needs, so that up to
// its most classes fill the page; more classes than that share the page among them.
struct WholeSchoolGeometry {
    double titleHeight = 0;
    double headingHeight = 0; // each of the two heading rows: the days, then their periods
    double nameWidth = 0;     // the class column, three cells wide
    double cellWidth = 0;
    double rowHeight = 0;
    double padding = 0; // kept free inside a cell on either side
};
WholeSchoolGeometry wholeSchoolGeometry(const ReportLayout& layout, QSizeF areaMm, int classes);

} // namespace tavrin
