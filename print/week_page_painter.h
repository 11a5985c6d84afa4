#pragma once

#include <QString>

class QPagedPaintDevice;
class QPainter;

namespace tavrin {

struct Report;

// The painter of the class and the teacher timetables: one record a page, its name and `caption` as the
// title ("初一(1)班 课程表", "王芳 任课表"), the days of the layout across and the seven periods down,
// each cell the course in large type and the teacher or class under it.
void paintWeekPages(QPainter& painter, QPagedPaintDevice& device, const Report& report,
                    const QString& caption);

} // namespace tavrin
