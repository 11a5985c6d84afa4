#pragma once

#include <QSizeF>

namespace tavrin {

class SheetWriter;
class TextMeasure;
struct Report;

// The whole-school timetable as one sheet that prints as its page: the title merged across, one row a
// class, the days as merged headings over their periods, the course in each cell; the class column and
// the heading rows stay in view. Rows and columns are as high and wide as the parts of the page whose
// drawable area is `areaMm`, or more where a text needs more.
void writeWholeSchoolSheet(SheetWriter& sheet, const Report& report, QSizeF areaMm,
                           const TextMeasure& measure);

} // namespace tavrin
