#pragma once

#include "report_layout.h"

#include "data/week_grid.h"

#include <QString>

#include <array>
#include <string>
#include <vector>

class QPagedPaintDevice;
class QPageLayout;
class QPageRanges;

namespace tavrin {

class ProgramFolder;

// What a preview is asked for: a layout over the records of a table in the order of one of its index
// tags (stored order when empty), and for the whole school the title typed for it.
struct ReportRequest {
    std::string layoutName;
    std::string tableName;
    std::string orderTag;
    QString title;
    bool operator==(const ReportRequest&) const = default;
};

// One cell as printed: the course, and under it the teacher (class pages) or the class (teacher pages).
struct ReportCell {
    QString course;
    QString detail;
};

// One record of the table: the class or teacher it is for and its 49 cells.
struct ReportRecord {
    QString name;
    std::array<ReportCell, SlotsPerWeek> cells;
};

// A report ready to draw: its layout, its title (whole school) and the records in the table's order.
struct Report {
    ReportLayout layout;
    QString title;
    std::vector<ReportRecord> records;
};

// Reads what a request names: the layout from the program folder (written from the built-in one when
// missing), the table's records in the asked order. The class of a teacher's lesson is shown by its name
// from the class plan pcjh where the code is found there, else by the code.
Report buildReport(ProgramFolder& folder, const ReportRequest& request);

// Draws the report onto any paged device (a printer, the preview, a PDF) in the device's own page
// layout: class and teacher timetables one record a page, the whole school on one page. False when the
// device cannot be painted on (a printer whose driver fails).
bool paintReport(QPagedPaintDevice& device, const Report& report);

// The pages the report prints: one a record for class and teacher timetables, one for the whole school.
int reportPageCount(const Report& report);
// The report with the pages of the ranges alone (numbered from 1, as the print dialog gives them); empty
// ranges keep every page, and so does the whole school's one page.
Report reportPages(const Report& report, const QPageRanges& pages);

// Writes the report as a PDF in the given page layout. The file is replaced only when the whole PDF has
// been written; false (and the old file untouched) when it cannot be.
bool writeReportPdf(const QString& path, const Report& report, const QPageLayout& pageLayout);

// The name a file of the report is offered under, before its extension: 班级课表, 任课表, the name of the
// one class or teacher (初一(1)班课表, 王芳任课表), the typed title for the whole school (全校总课表
// without one). Characters that file names cannot hold are left out.
QString reportFileStem(const Report& report);
// The same with ".pdf".
QString defaultPdfName(const Report& report);

} // namespace tavrin
