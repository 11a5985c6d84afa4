#pragma once

#include <QString>

class QPageLayout;

namespace tavrin {

struct Report;

// Writes the report as a workbook (.xlsx) that prints as its pages in the given page layout: class and
// teacher timetables a sheet a record, named by the class or teacher in the report's order, the whole
// school on one sheet. The file is replaced only when the whole workbook has been written; false (and
// the old file untouched) when it cannot be.
bool writeReportWorkbook(const QString& path, const Report& report, const QPageLayout& pageLayout);

// The file name a workbook of the report is offered under: that of its PDF, with ".xlsx".
QString defaultWorkbookName(const Report& report);

} // namespace tavrin
