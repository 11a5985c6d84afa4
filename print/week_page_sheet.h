#pragma once

#include <QSizeF>

namespace tavrin {

class SheetWriter;
class TextMeasure;
struct ReportLayout;
struct ReportRecord;

// One class or teacher page as a sheet that prints as the page: the title merged across the grid, the
// day headings, the period headings down the first column and in each cell the course over the teacher
// or class. Rows and columns are as high and wide as the parts of the page whose drawable area is
// `areaMm`, or more where a text needs more.
void writeWeekPageSheet(SheetWriter& sheet, const ReportLayout& layout, const ReportRecord& record,
                        QSizeF areaMm, const TextMeasure& measure);

} // namespace tavrin
