/*
 * Turns the records of a timetable table into a printable report and draws that report on paged
 * devices. buildReport() picks a record reader by the layout's kind and fills a Report; from then
 * on the folder is no longer needed, since painting, page selection, PDF writing and file naming
 * read the Report alone. Screen, printer and PDF share paintReportDrawing(), so they show the same
 * pages. It also hands back the drawn text, which writeReportPdf() passes on for the PDF's text
 * layer.
 */
#include "report.h"

#include "layout_file.h"
#include "pdf_text_layer.h"
#include "report_drawing.h"
#include "week_page_painter.h"
#include "whole_school_painter.h"

#include "data/program_folder.h"
#include "data/table_names.h"
#include "dbf/gbk_text.h"

#include <QBuffer>
#include <QPageRanges>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <map>
#include <optional>

namespace tavrin {

namespace {

// In dots per inch. ReportDrawing takes its scale from the device, so sizes given in millimetres
// hold at this value too: one millimetre is 600 / 25.4, about 23.6 units.
constexpr int PdfResolution = 600;

// Trims on the right alone and before decoding, so blanks in front of a name stay.
QString trimmedText(std::string_view gbkBytes) {
    return toQString(trimRight(gbkBytes));
}

// The class names of the class plan by class code; the first class of a code wins, as a seek finds it.
std::map<std::string, QString, std::less<>> classNamesByCode(ProgramFolder& folder) {
    // The codes are trimmed on both sides here and in teacherRecord(); both must treat them alike,
    // or padded codes would miss their class.
    std::map<std::string, QString, std::less<>> names;
    const Table& classes = folder.table(tables::ClassPlan);
    for (int number : classes.order())
        names.emplace(std::string(trim(classes.text(number, fields::ClassCode))),
                      trimmedText(classes.text(number, fields::ClassName)));
    return names;
}

// Serves class pages and the whole-school page alike. Slots count from 1 and cells from 0, so slot
// 1 fills cells[0] and slot 49 fills cells[48].
ReportRecord classRecord(const Record& record) {
    ReportRecord printed;
    printed.name = trimmedText(record.text(fields::ClassName));
    for (int slot = 1; slot <= SlotsPerWeek; ++slot) {
        const std::string cell = record.text(slotFieldName(slot));
        printed.cells[static_cast<std::size_t>(slot - 1)] = {trimmedText(courseOfClassCell(cell)),
                                                             trimmedText(teacherOfClassCell(cell))};
    }
    return printed;
}

// The course is taken from a teacher's cell by the same function as from a class's cell; the other
// half holds a class code, which is looked up in the map from classNamesByCode(). A code that is
// not found is printed itself, so the lesson keeps its place on the page.
ReportRecord teacherRecord(const Record& record,
                           const std::map<std::string, QString, std::less<>>& classNames) {
    ReportRecord printed;
    printed.name = trimmedText(record.text(fields::TeacherName));
    for (int slot = 1; slot <= SlotsPerWeek; ++slot) {
        const std::string cell = record.text(slotFieldName(slot));
        const std::string code(trim(classOfTeacherCell(cell)));
        const auto found = classNames.find(code);
        printed.cells[static_cast<std::size_t>(slot - 1)] = {trimmedText(courseOfClassCell(cell)),
                                                             found != classNames.end() ? found->second
                                                                                       : toQString(code)};
    }
    return printed;
}

// A cell with a class but no course still counts as a lesson, so buildReport() keeps such a week.
bool isEmptyWeek(const ReportRecord& record) {
    return std::all_of(record.cells.begin(), record.cells.end(),
                       [](const ReportCell& cell) { return cell.course.isEmpty() && cell.detail.isEmpty(); });
}

// Control characters below 0x20 go together with the listed ones: "a:b. " first becomes "ab. " and
// then "ab". The result may be empty, which the caller has to handle.
QString withoutForbiddenCharacters(const QString& name) {
    QString kept;
    for (const QChar c : name)
        if (c.unicode() >= 0x20 && !QStringLiteral("\\/:*?\"<>|").contains(c))
            kept += c;
    // Windows refuses a name that ends in a dot or a blank; one of dots alone would name a folder.
    while (!kept.isEmpty() && (kept.back() == QLatin1Char('.') || kept.back().isSpace()))
        kept.chop(1);
    while (!kept.isEmpty() && (kept.front() == QLatin1Char('.') || kept.front().isSpace()))
        kept.remove(0, 1);
    return kept;
}

// Paints the report and returns every text it drew; nothing when the device cannot be painted on.
std::optional<QString> paintReportDrawing(QPagedPaintDevice& device, const Report& report) {
    QPainter painter;
    if (!painter.begin(&device))
        return std::nullopt;
    // Made after begin() has succeeded, because ReportDrawing needs an active painter. It collects
    // the text while the painters draw through it.
    const ReportDrawing draw(painter, device, report.layout);
    switch (report.layout.kind) {
    case ReportKind::ClassTimetable:
    case ReportKind::TeacherTimetable:
        paintWeekPages(draw, report);
        break;
    case ReportKind::WholeSchool:
        paintWholeSchoolTimetable(draw, report);
        break;
    }
    // Ended by hand because the destructor would hide a failure to finish the output. An empty
    // string still means success; nullopt alone means failure.
    if (!painter.end())
        return std::nullopt;
    return draw.drawnText();
}

} // namespace

Report buildReport(ProgramFolder& folder, const ReportRequest& request) {
    Report report{loadReportLayout(folder, request.layoutName), request.title, {}};
    const bool teachers = report.layout.kind == ReportKind::TeacherTimetable;
    // The class plan is read for teacher reports alone; the other kinds pass an empty map by.
    const auto classNames =
        teachers ? classNamesByCode(folder) : std::map<std::string, QString, std::less<>>{};
    const Table& table = folder.table(request.tableName);
    // The index order of the request becomes the page order, and reportPages() later counts its
    // pages by it.
    for (int number : table.order(request.orderTag)) {
        ReportRecord printed =
            teachers ? teacherRecord(table.record(number), classNames) : classRecord(table.record(number));
        // The record the generation keeps for the lessons without a teacher holds no lesson of its own: a
        // page without a name and without a lesson would be a blank sheet.
        if (teachers && printed.name.isEmpty() && isEmptyWeek(printed))
            continue;
        report.records.push_back(std::move(printed));
    }
    return report;
}

bool paintReport(QPagedPaintDevice& device, const Report& report) {
    return paintReportDrawing(device, report).has_value();
}

// A class or teacher report without records counts 0 pages; the whole school counts 1 even then.
int reportPageCount(const Report& report) {
    return report.layout.kind == ReportKind::WholeSchool ? 1 : static_cast<int>(report.records.size());
}

// Walks the report's pages, not the ranges, so the order stays that of the report and numbers past
// its end are ignored. Ranges of 2-3 over five records keep records[1] and records[2].
Report reportPages(const Report& report, const QPageRanges& pages) {
    if (pages.isEmpty() || report.layout.kind == ReportKind::WholeSchool)
        return report;
    Report chosen{report.layout, report.title, {}};
    for (std::size_t page = 1; page <= report.records.size(); ++page)
        if (pages.contains(static_cast<int>(page)))
            chosen.records.push_back(report.records[page - 1]);
    return chosen;
}

bool writeReportPdf(const QString& path, const Report& report, const QPageLayout& pageLayout) {
    QByteArray pdf;
    std::optional<QString> drawnText;
    {
        // The inner block destroys the writer and then its buffer before the bytes are moved out
        // of pdf below, so nothing still refers to the array by then.
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Tavrin"));
        writer.setTitle(reportFileStem(report));
        writer.setResolution(PdfResolution);
        // Resolution and page layout are set before painting begins, since the drawing takes its
        // scale and its page size from the device.
        writer.setPageLayout(pageLayout);
        drawnText = paintReportDrawing(writer, report);
        if (!drawnText)
            return false;
    }
    // Written whole or not at all: a PDF cut short must not stand under the name the user chose.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray fixed = withDrawnCharactersInTextLayer(std::move(pdf), *drawnText);
    // A short write, as on a full disk, cancels the save, so a file already under that name stays
    // as it was. The new one takes its place at commit(), which can fail as well.
    if (file.write(fixed) != fixed.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QString reportFileStem(const Report& report) {
    QString name;
    switch (report.layout.kind) {
    case ReportKind::ClassTimetable:
        // With no records or several, the general name is used; a single record lends its own.
        name = report.records.size() == 1 ? report.records.front().name + QStringLiteral("课表")
                                          : QStringLiteral("班级课表");
        break;
    case ReportKind::TeacherTimetable:
        name = report.records.size() == 1 ? report.records.front().name + QStringLiteral("任课表")
                                          : QStringLiteral("任课表");
        break;
    case ReportKind::WholeSchool:
        name = report.title;
        break;
    }
    name = withoutForbiddenCharacters(name);
    if (name.isEmpty())
        name = report.layout.kind == ReportKind::WholeSchool ? QStringLiteral("全校总课表")
                                                             : QStringLiteral("课表");
    return name;
}

QString defaultPdfName(const Report& report) {
    return reportFileStem(report) + QStringLiteral(".pdf");
}

} // namespace tavrin
