// Writes one report of a program folder as a PDF, as the preview's "导出PDF" writes it, or as a
// workbook, as "导出Excel" writes it, where the output name ends in .xlsx:
//   tavrin_render_report FOLDER LAYOUT TABLE [ORDER_TAG] [TITLE] OUT.pdf|OUT.xlsx
// e.g. tavrin_render_report school ki41 pckb2 全班级代码 "" 班级课表.pdf. The layout is read from the
// folder's definition file (written there when missing). tools/make-report-pictures.sh uses it for the
// pictures of printed pages in docs/.
#include "print/report.h"
#include "print/report_workbook.h"

#include "data/program_folder.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 5 || arguments.size() > 7) {
        std::fprintf(stderr, "usage: %s FOLDER LAYOUT TABLE [ORDER_TAG] [TITLE] OUT.pdf|OUT.xlsx\n", argv[0]);
        return 2;
    }
    if (!QDir(arguments[1]).exists()) {
        std::fprintf(stderr, "no such folder: %s\n", qPrintable(arguments[1]));
        return 2;
    }
    try {
        tavrin::ProgramFolder folder(arguments[1]);
        const tavrin::ReportRequest request{arguments[2].toStdString(), arguments[3].toStdString(),
                                            arguments.size() > 5 ? arguments[4].toStdString() : std::string(),
                                            arguments.size() > 6 ? arguments[5] : QString()};
        const tavrin::Report report = tavrin::buildReport(folder, request);
        const QString& out = arguments.back();
        const bool workbook = out.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive);
        if (!(workbook ? tavrin::writeReportWorkbook(out, report, report.layout.pageLayout())
                       : tavrin::writeReportPdf(out, report, report.layout.pageLayout()))) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
            return 1;
        }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
    return 0;
}
