/*
 * Divides a page's drawable area into title, headings and cells, in millimetres. Heights and
 * widths that depend on type come from the font sizes first; the lesson grid then shares what is
 * left.
 */
#include "report_geometry.h"

#include "report_layout.h"

#include "data/week_grid.h"

#include <algorithm>

namespace tavrin {

namespace {

constexpr int NameColumnCells = 3;

} // namespace

WeekPageGeometry weekPageGeometry(const ReportLayout& layout, QSizeF areaMm) {
    WeekPageGeometry geometry;
    // Twice the type size: a title of 18 points is 6.35 mm and gets 12.7 mm.
    geometry.titleHeight = layout.titlePt * MmPerPoint * 2.0;
    geometry.headingHeight = layout.headingPt * MmPerPoint * 2.2;
    geometry.periodWidth = layout.headingPt * MmPerPoint * 4.5;
    geometry.dayWidth = (areaMm.width() - geometry.periodWidth) / layout.days;
    geometry.periodHeight = (areaMm.height() - geometry.titleHeight - geometry.headingHeight) / PeriodsPerDay;
    geometry.padding = 1;
    return geometry;
}

// The built-in layouts size their course type by this geometry (built_in_layouts.cpp).
WholeSchoolGeometry wholeSchoolGeometry(const ReportLayout& layout, QSizeF areaMm, int classes) {
    WholeSchoolGeometry geometry;
    geometry.titleHeight = layout.titlePt * MmPerPoint * 1.8;
    geometry.headingHeight = layout.headingPt * MmPerPoint * 1.8;
    // The class column counts as three more cells: five days of seven periods split the width into
    // 38 parts.
    geometry.cellWidth = areaMm.width() / (layout.days * PeriodsPerDay + NameColumnCells);
    geometry.nameWidth = geometry.cellWidth * NameColumnCells;
    // A band of 24 with 10 classes keeps rows for 24, while 30 classes make 30 rows. The 1
    // prevents a division by zero.
    const int rows = std::max({layout.bandClasses, classes, 1});
    geometry.rowHeight = (areaMm.height() - geometry.titleHeight - 2 * geometry.headingHeight) / rows;
    geometry.padding = 0.4;
    return geometry;
}

} // namespace tavrin
