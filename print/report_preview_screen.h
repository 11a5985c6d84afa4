#pragma once

#include "report.h"

#include <QPrintPreviewDialog>

#include <functional>

class QAction;

namespace tavrin {

class ProgramFolder;

// The preview of a report: Qt's print preview with its zoom, page and orientation tools, a print button
// that opens the system's print dialog, "导出PDF", which writes the pages as shown to a PDF file the user
// names, and "导出Excel", which writes them as a workbook. The printer gets the page the preview shows, all
// pages or the range chosen in the dialog. Without a printer, or when the printer's queue does not take the
// job, the user is told and the preview stays; a printer driver that fails ends in the run-time error
// handler. The preview and the exports need no printer.
class ReportPreviewScreen : public QPrintPreviewDialog {
    Q_OBJECT
  public:
    ReportPreviewScreen(QWidget* parent, Report report);

    QAction* exportPdfAction() const { return exportPdfAction_; }
    QAction* exportWorkbookAction() const { return exportWorkbookAction_; }
    QAction* printAction() const { return printAction_; }

  private:
    void paint(QPrinter& printer);
    void print();
    void exportPdf();
    void exportWorkbook();
    void tellPrintingFailed(const QString& printerName);

    Report report_;
    QString chosenPrinter_; // the printer of the last print tried, offered first when it is tried again
    QAction* printAction_ = nullptr;
    QAction* exportPdfAction_ = nullptr;
    QAction* exportWorkbookAction_ = nullptr;
};

// Builds the report a request names and previews it over `parent` until the user closes the preview.
void previewReport(QWidget* parent, ProgramFolder& folder, const ReportRequest& request);

// Tests see which report a screen asked for without a preview opening: while a hook is set, previewReport()
// builds the report and hands it to the hook instead. An empty hook brings the preview back.
using PreviewHook = std::function<void(const ReportRequest&, const Report&)>;
void setPreviewHook(PreviewHook hook);

} // namespace tavrin
