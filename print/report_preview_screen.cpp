/*
 * Shows a report in Qt's print preview and sends it from there to a printer, a PDF or a workbook.
 * previewReport() builds the report and opens the screen, or gives the report to an installed hook
 * instead. The screen keeps one Report and reads the page layout from the preview's own printer,
 * so printing and both exports follow a paper or orientation the user changed in the preview.
 * Printing uses a separate printer object and closes the preview on success; the exports leave it
 * open.
 */
#include "report_preview_screen.h"

#include "print_dialog_screen.h"
#include "print_queue.h"
#include "report_workbook.h"

#include "ui/guard.h"
#include "ui/message_box.h"
#include "ui/notice.h"

#include "dbf/failure.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QToolBar>
#include <QToolButton>

#include <utility>

namespace tavrin {

namespace {

// One hook for the whole program, created at the first call; previewReport() reads it and
// setPreviewHook() replaces it. Until one is set it is empty and the preview opens as usual.
PreviewHook& installedHook() {
    static PreviewHook hook;
    return hook;
}

QString reportCaption(const Report& report) {
    switch (report.layout.kind) {
    case ReportKind::ClassTimetable:
        return QStringLiteral("班级课表");
    case ReportKind::TeacherTimetable:
        return QStringLiteral("任课老师课表");
    case ReportKind::WholeSchool:
        break;
    }
    return QStringLiteral("全校总课表");
}

// Qt's preview names its tools in English; the office reads them in Chinese.
constexpr std::pair<const char*, const char*> ToolNames[] = {
    {"Next page", "下一页"},
    {"Previous page", "上一页"},
    {"First page", "第一页"},
    {"Last page", "最后一页"},
    {"Fit width", "适合宽度"},
    {"Fit page", "适合页面"},
    {"Zoom in", "放大"},
    {"Zoom out", "缩小"},
    {"Portrait", "纵向"},
    {"Landscape", "横向"},
    {"Show single page", "单页显示"},
    {"Show facing pages", "双页显示"},
    {"Show overview of all pages", "显示所有页"},
    {"Print", "打印"},
    {"Page setup", "页面设置"},
};

// Compares with Qt's translated text, so the tools are found whether or not a Qt translation is
// loaded. Renaming destroys the text they are found by, so a search by Qt's name has to come
// before this call.
void nameToolsInChinese(const QList<QAction*>& tools) {
    for (QAction* tool : tools)
        for (const auto& [english, chinese] : ToolNames)
            if (tool->text() == QCoreApplication::translate("QPrintPreviewDialog", english)) {
                tool->setText(QString::fromUtf8(chinese));
                tool->setToolTip(QString::fromUtf8(chinese));
            }
}

// Where an export is offered to go first: the user's documents, not the program folder with its tables.
QString exportFolder() {
    // Qt returns an empty path when it cannot determine the folder; the home folder is offered
    // then.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

// The file a report is exported to, as the user names it in a save dialog that offers `defaultName` in
// the documents folder; empty when the user cancels.
struct ExportFormat {
    QString caption;
    // The dialog's object name, by which code can find it among the open windows.
    QString dialogName;
    QString filter;
    // Without a dot; the dialog adds it to a name typed without an extension, so 初一 becomes
    // 初一.pdf.
    QString suffix;
};

QString chosenExportPath(QWidget* parent, const ExportFormat& format, const QString& defaultName) {
    // The path joins folder and file name, so the dialog opens in that folder with the name filled
    // in.
    QFileDialog dialog(parent, format.caption, QDir(exportFolder()).filePath(defaultName), format.filter);
    dialog.setObjectName(format.dialogName);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(format.suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

// Names the file that could not be written and what to do about it; nothing else was touched.
void tellNotWritten(QWidget* parent, const QString& what, const QString& path) {
    ui::messageBox(
        ui::joinLines(what + QDir::toNativeSeparators(path), 2, QStringLiteral("请另选文件夹或文件名。")),
        QStringLiteral("警告"), ui::StyleOkExclamation, parent);
}

} // namespace

ReportPreviewScreen::ReportPreviewScreen(QWidget* parent, Report report)
    : QPrintPreviewDialog(parent), report_(std::move(report)) {
    // The parameter has been moved from by now, so the constructor reads report_ throughout.
    setObjectName(QStringLiteral("reportPreview"));
    setWindowTitle(reportCaption(report_) + QStringLiteral(" - 打印预览"));
    // The preview shows the layout's page whatever the default printer can take; the printer chosen in
    // the print dialog gets that page.
    printer()->setOutputFormat(QPrinter::PdfFormat);
    // The starting layout comes from the report. Later changes in the preview are made on this
    // printer, and print() and the exports read them back from it.
    printer()->setPageLayout(report_.layout.pageLayout());
    printer()->setDocName(reportFileStem(report_));
    // The preview asks for painting again whenever it needs its pages anew, so paint() has to be
    // repeatable and leaves report_ unchanged.
    connect(this, &QPrintPreviewDialog::paintRequested, this,
            ui::guarded([this](QPrinter* printer) { paint(*printer); }));

    // The tool bar belongs to Qt's dialog and is looked up, not created here. Without one the
    // screen still works: the loops get an empty list and the export shortcuts are added to the
    // dialog itself.
    auto* toolBar = findChild<QToolBar*>();
    // The preview's own print button opens a dialog at once; ours first makes sure there is a printer.
    const QString printText = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    // Has to run before nameToolsInChinese(), after which the print tool no longer carries this
    // text.
    for (QAction* action : toolBar ? toolBar->actions() : QList<QAction*>{})
        if (action->text() == printText)
            printAction_ = action;
    nameToolsInChinese(toolBar ? toolBar->actions() : QList<QAction*>{});
    if (printAction_) {
        // Cuts the action's connections to this dialog, Qt's own print handler among them;
        // otherwise one click would open two print dialogs.
        printAction_->disconnect(this);
        printAction_->setObjectName(QStringLiteral("printAction"));
        printAction_->setToolTip(QStringLiteral("打印 (Ctrl+P)"));
        printAction_->setShortcut(QKeySequence::Print);
        connect(printAction_, &QAction::triggered, this, ui::guarded([this] { print(); }));
    }
    exportPdfAction_ = new QAction(QStringLiteral("导出PDF"), this);
    exportPdfAction_->setObjectName(QStringLiteral("exportPdfAction"));
    exportPdfAction_->setToolTip(QStringLiteral("把这些页面存为PDF文件 (Ctrl+E)"));
    exportPdfAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    connect(exportPdfAction_, &QAction::triggered, this, ui::guarded([this] { exportPdf(); }));
    exportWorkbookAction_ = new QAction(QStringLiteral("导出Excel"), this);
    exportWorkbookAction_->setObjectName(QStringLiteral("exportWorkbookAction"));
    exportWorkbookAction_->setToolTip(QStringLiteral("把这些页面存为Excel工作簿 (Ctrl+Shift+E)"));
    exportWorkbookAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    connect(exportWorkbookAction_, &QAction::triggered, this, ui::guarded([this] { exportWorkbook(); }));
    if (toolBar)
        toolBar->addSeparator();
    for (QAction* exportAction : {exportPdfAction_, exportWorkbookAction_}) {
        if (toolBar) {
            toolBar->addAction(exportAction);
            if (auto* button = qobject_cast<QToolButton*>(toolBar->widgetForAction(exportAction)))
                button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        }
        addAction(exportAction); // the shortcut also without the tool bar
    }
}

// The painting result becomes an exception here because the signal that calls this has no way to
// return a failure.
void ReportPreviewScreen::paint(QPrinter& printer) {
    if (!paintReport(printer, report_))
        throw Failure(FailureKind::PrinterDriver,
                      "the printer " + printer.printerName().toStdString() + " cannot be painted on");
}

// Checks for a printer, lets the user choose, paints the chosen pages and then asks whether the
// job arrived. A cancelled dialog or a reported failure returns before accept(), so the preview
// stays open for another try.
void ReportPreviewScreen::print() {
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        ui::messageBox(QStringLiteral("没有安装打印机！请安装打印机！"), QStringLiteral("警告"),
                       ui::StyleOkExclamation, this);
        return;
    }
    // Each print has a printer of its own, so that nothing of a print tried before (its pages, the
    // options it gave the print server) carries over; it takes the page the preview shows.
    QPrinter job(QPrinter::HighResolution);
    // The printer of the last attempt is offered again, even if that attempt failed. At the first
    // print the name is empty and Qt's default stays.
    if (!chosenPrinter_.isEmpty())
        job.setPrinterName(chosenPrinter_);
    job.setDocName(printer()->docName());
    applyPageLayout(job, printer()->pageLayout());
    PrintDialogScreen dialog(&job, reportPageCount(report_), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The dialog may also print into a PDF file instead of a printer.
    const bool toPrinter = job.outputFormat() == QPrinter::NativeFormat;
    // The name is kept before the checks, so that the messages below can use it. Output into a PDF
    // file skips these checks, as no printer takes part.
    if (toPrinter) {
        chosenPrinter_ = job.printerName();
        if (!job.isValid())
            throw Failure(FailureKind::PrinterDriver,
                          "the printer " + chosenPrinter_.toStdString() + " is not valid");
        if (!printerTakesJobs(chosenPrinter_)) {
            tellPrintingFailed(chosenPrinter_);
            return;
        }
    }
    // The choice of pages is applied by cutting down the report, so the painting code needs to
    // know nothing of page ranges.
    if (!paintReport(job, reportPages(report_, dialog.pagesToPaint())))
        throw Failure(FailureKind::PrinterDriver,
                      "the printer " + job.printerName().toStdString() + " cannot be painted on");
    // Painting can succeed although the job never reaches the printer, so the printer's state and
    // the print server are asked once the job has been painted.
    if (toPrinter && (job.printerState() == QPrinter::Error || !printServerTookLastJob())) {
        tellPrintingFailed(chosenPrinter_);
        return;
    }
    accept();
}

// Used for a printer that refuses jobs before painting and for a job that was lost after it. It
// shows the message and leaves the way out to print().
void ReportPreviewScreen::tellPrintingFailed(const QString& printerName) {
    ui::messageBox(ui::joinLines(QStringLiteral("打印失败：打印机“%1”没有收到这份课表。").arg(printerName), 2,
                                 QStringLiteral("请检查打印机是否开着、是否在接受打印任务，然后再打印。")),
                   QStringLiteral("警告"), ui::StyleOkExclamation, this);
}

// An empty path means the user cancelled, which ends the export without a message. The notice at
// the end appears after the file has been written in full.
void ReportPreviewScreen::exportPdf() {
    const QString path =
        chosenExportPath(this,
                         {QStringLiteral("导出PDF"), QStringLiteral("pdfFileDialog"), QStringLiteral("PDF文件 (*.pdf)"),
                          QStringLiteral("pdf")},
                         defaultPdfName(report_));
    if (path.isEmpty())
        return;
    if (!writeReportPdf(path, report_, printer()->pageLayout())) {
        tellNotWritten(this, QStringLiteral("PDF文件无法写入："), path);
        return;
    }
    ui::showNotice(QStringLiteral("已导出PDF：") + QDir::toNativeSeparators(path), this);
}

// Follows the same steps as exportPdf() and passes the same page layout, so workbook and PDF start
// from the same page.
void ReportPreviewScreen::exportWorkbook() {
    const QString path = chosenExportPath(this,
                                          {QStringLiteral("导出Excel"), QStringLiteral("workbookFileDialog"),
                                           QStringLiteral("Excel工作簿 (*.xlsx)"), QStringLiteral("xlsx")},
                                          defaultWorkbookName(report_));
    if (path.isEmpty())
        return;
    if (!writeReportWorkbook(path, report_, printer()->pageLayout())) {
        tellNotWritten(this, QStringLiteral("Excel文件无法写入："), path);
        return;
    }
    ui::showNotice(QStringLiteral("已导出Excel：") + QDir::toNativeSeparators(path), this);
}

// The report is built before the hook is looked at, so a failure to read the tables shows up with
// or without one. Without a hook the call returns when the user closes the preview, which owns the
// report until then.
void previewReport(QWidget* parent, ProgramFolder& folder, const ReportRequest& request) {
    Report report = buildReport(folder, request);
    if (const PreviewHook& hook = installedHook()) {
        hook(request, report);
        return;
    }
    ReportPreviewScreen preview(parent, std::move(report));
    preview.exec();
}

// Stays in force for all later previews until it is replaced; an empty hook brings the screen
// back.
void setPreviewHook(PreviewHook hook) {
    installedHook() = std::move(hook);
}

} // namespace tavrin
