#pragma once

#include "report_layout.h"

#include <QString>

namespace tavrin {

class ReportDrawing;
struct Report;
struct ReportRecord;

// The painter of the class and the teacher timetables: one record a page under its title, the days of
// the layout across and the seven periods down, each cell the course in large type and the teacher or
// class under it.
void paintWeekPages(const ReportDrawing& draw, const Report& report);

// What a page of the kind is: "课程表" for a class, "任课表" for a teacher.
QString weekPageCaption(ReportKind kind);
// The title of a page: the record's name and the caption ("初一(1)班  课程表", "王芳  任课表"), the
// caption alone for a record without a name.
QString weekPageTitle(ReportKind kind, const ReportRecord& record);

} // namespace tavrin
