/*
 * Turns a report into an .xlsx file in three stages: the library builds the workbook in a scratch
 * folder, its bytes are read back, and they are saved over the target in one step. Each sheet gets
 * its name from SheetNames and its writer from addSheet, and the styles and text measure are
 * shared by all sheets. A refusal at any stage gives false before the target is replaced.
 */
#include "report_workbook.h"

#include "report.h"
#include "sheet_names.h"
#include "sheet_writer.h"
#include "text_measure.h"
#include "week_page_painter.h"
#include "week_page_sheet.h"
#include "whole_school_sheet.h"
#include "workbook_styles.h"

#include <QFile>
#include <QPageLayout>
#include <QSaveFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <memory>

namespace tavrin {

namespace {

// Frees a workbook that was never closed, so an early return neither leaks it nor writes a file.
struct WorkbookFree {
    void operator()(lxw_workbook* workbook) const { lxw_workbook_free(workbook); }
};
using WorkbookHandle = std::unique_ptr<lxw_workbook, WorkbookFree>;

// Every sheet of the report; false when the library refused any part of one.
bool writeSheets(lxw_workbook* workbook, const Report& report, const QPageLayout& pageLayout) {
    WorkbookStyles styles(workbook, report.layout.fontFamily);
    const TextMeasure measure(report.layout.fontFamily);
    // The printable area, margins taken off, sets the size the sheets are laid out for.
    const QSizeF areaMm = pageLayout.paintRect(QPageLayout::Millimeter).size();
    SheetNames names;
    bool written = true;
    // Null means the library refused the sheet. The page setup is applied here so that every sheet
    // has it, a blank one too.
    const auto addSheet = [&](const QString& wanted,
                              const QString& fallback) -> std::unique_ptr<SheetWriter> {
        lxw_worksheet* sheet =
            workbook_add_worksheet(workbook, names.take(wanted, fallback).toUtf8().constData());
        if (!sheet)
            return nullptr;
        auto writer = std::make_unique<SheetWriter>(sheet, styles);
        writer->pageSetup(pageLayout);
        return writer;
    };

    if (report.layout.kind == ReportKind::WholeSchool) {
        const auto sheet = addSheet(QStringLiteral("全校总课表"), {});
        if (!sheet)
            return false;
        writeWholeSchoolSheet(*sheet, report, areaMm, measure);
        return sheet->written();
    }
    const QString caption = weekPageCaption(report.layout.kind);
    for (const ReportRecord& record : report.records) {
        const auto sheet = addSheet(record.name, caption);
        if (!sheet)
            return false;
        writeWeekPageSheet(*sheet, report.layout, record, areaMm, measure);
        // Later sheets are still written after a refusal, but one refusal makes the whole result
        // false.
        written = sheet->written() && written;
    }
    // Nothing to print is a blank page, and a workbook has at least one sheet.
    if (report.records.empty() && !addSheet(caption, {}))
        return false;
    return written;
}

// An unreadable file and an empty one both give no bytes, which the caller treats as failure.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

bool writeReportWorkbook(const QString& path, const Report& report, const QPageLayout& pageLayout) {
    // The library writes under a name of its own, in a folder of its own for its working files; the file
    // the user named is written from it whole, or not at all.
    const QTemporaryDir scratch;
    if (!scratch.isValid())
        return false;
    // The options hold a bare pointer into this array, so it is declared before the workbook and
    // outlives it.
    QByteArray scratchFolder = QFile::encodeName(scratch.path());
    const QString built = scratch.filePath(QStringLiteral("report.xlsx"));
    lxw_workbook_options options{};
    options.tmpdir = scratchFolder.data();
    WorkbookHandle workbook(workbook_new_opt(QFile::encodeName(built).constData(), &options));
    if (!workbook)
        return false;
    QByteArray title = reportFileStem(report).toUtf8();
    lxw_doc_properties properties{};
    properties.title = title.data();
    // The order matters: closing writes the file, so it comes last and is skipped after a failure.
    // workbook_close() frees the workbook even when it fails, hence release(); keeping the handle
    // would free it twice.
    if (workbook_set_properties(workbook.get(), &properties) != LXW_NO_ERROR ||
        !writeSheets(workbook.get(), report, pageLayout) ||
        workbook_close(workbook.release()) != LXW_NO_ERROR)
        return false;

    const QByteArray bytes = fileBytes(built);
    QSaveFile file(path);
    // Until commit() the bytes go to a temporary file, so a return here leaves the old file as it
    // was.
    if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}

QString defaultWorkbookName(const Report& report) {
    return reportFileStem(report) + QStringLiteral(".xlsx");
}

} // namespace tavrin
