#pragma once

namespace tavrin {

class ReportDrawing;
struct Report;
struct ReportLayout;

// The painter of the whole-school timetable: every record on one page under the typed title, one row a
// class, the days of the layout by seven periods as columns under day headings, the course in each cell.
// Rows are as high as the layout's band needs, so up to its most classes fill the page.
void paintWholeSchoolTimetable(const ReportDrawing& draw, const Report& report);

// The type of the class names: that of the courses, up to 12 pt (the layout sizes the course type to
// fit one line in a row).
double wholeSchoolNamePt(const ReportLayout& layout);

} // namespace tavrin
