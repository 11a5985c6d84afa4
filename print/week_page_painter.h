#pragma once

#include <QString>

namespace tavrin {

class ReportDrawing;
struct Report;

// The painter of the class and the teacher timetables: one record a page, its name and `caption` as the
// title ("初一(1)班 课程表", "王芳 任课表"), the days of the layout across and the seven periods down,
// each cell the course in large type and the teacher or class under it.
void paintWeekPages(const ReportDrawing& draw, const Report& report, const QString& caption);

} // namespace tavrin
