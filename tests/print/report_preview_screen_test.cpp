/*
 * Opens the print preview of the class timetables and works it as a user would, through its tools,
 * a shortcut and the file dialogs. SetUp stores two classes; onPreview then opens the window,
 * hands it to the checks and closes it, and exportAs answers a file dialog that comes up
 * meanwhile. Results are read back from the exported file, the notice or the recorded messages. A
 * failure that leaves previewReport goes to the handler set in SetUp, which notes its kind in
 * `handled`.
 */
#include "print/report_preview_screen.h"
#include "tests/print/pdf_text.h"
#include "tests/print/preview_recorder.h"
#include "tests/print/timetable_fixture.h"
#include "tests/print/workbook_reader.h"
#include "tests/support/private_print_server.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/scripted_messages.h"

#include "ui/guard.h"
#include "ui/notice.h"

#include "data/table_names.h"
#include "dbf/failure.h"

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

class ReportPreviewScreenTest : public test::ScreenFixture {
  protected:
    void SetUp() override {
        // Two classes give two pages, the second without any lesson. Slot 15 = 2 * 7 + 1 is the
        // first period of Wednesday.
        test::addClasses(folder, {{"1101", "一(1)班", {{15, {"物理", "李明"}}}}, {"1102", "一(2)班", {}}});
        // The run-time error handler records the kind of failure it is handed.
        ui::setFailureHandler([this](std::exception_ptr failure) {
            try {
                // An exception_ptr can be examined only by throwing it again. Anything but a
                // Failure is swallowed and leaves `handled` as it was.
                std::rethrow_exception(failure);
            } catch (const Failure& known) {
                handled = known.kind();
            } catch (...) {
            }
        });
    }
    // The handler holds `this`, so it must not outlive the fixture.
    void TearDown() override { ui::setFailureHandler({}); }

    // Opens the preview of the class timetables and lets `act` work on it; `act` leaves it open.
    void onPreview(const std::function<void(ReportPreviewScreen*)>& act) {
        test::runWithWindow(
            QStringLiteral("reportPreview"),
            [&] {
                previewReport(&mainWindow, folder, {"ki41a", tables::ClassTimetables, fields::ClassCode, {}});
            },
            [&](QWidget* window) {
                auto* preview = qobject_cast<ReportPreviewScreen*>(window);
                ASSERT_TRUE(preview);
                // A failed ASSERT inside `act` returns from `act` alone, so reject() still closes
                // the preview.
                act(preview);
                preview->reject();
            });
    }

    // Starts an export with `start` and names the file in the file dialog of that name that comes up;
    // returns the name offered.
    QString exportAs(const std::function<void()>& start, const QString& dialogName, const QString& path) {
        QString offered;
        test::runWithWindow(dialogName, start, [&](QWidget* window) {
            auto* dialog = qobject_cast<QFileDialog*>(window);
            // ASSERT can be used because the lambda returns nothing; after a failure here exportAs
            // returns an empty name.
            ASSERT_TRUE(dialog);
            // fileNameEdit is a child of Qt's own file dialog; a native dialog of the platform
            // would not have it.
            auto* nameEdit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_TRUE(nameEdit);
            // Read before setText, which replaces the name offered.
            offered = nameEdit->text();
            nameEdit->setText(path);
            QTest::keyClick(nameEdit, Qt::Key_Return);
        });
        return offered;
    }
    QString exportAs(ReportPreviewScreen* preview, const QString& path) {
        return exportAs([&] { preview->exportPdfAction()->trigger(); }, QStringLiteral("pdfFileDialog"),
                        path);
    }

    // Kind of the last Failure passed to the handler; empty as long as none came.
    std::optional<FailureKind> handled;
};

TEST_F(ReportPreviewScreenTest, ShowsAPageAClassWithEveryToolNamedInChinese) {
    onPreview([](ReportPreviewScreen* preview) {
        auto* pages = preview->findChild<QPrintPreviewWidget*>();
        ASSERT_TRUE(pages);
        EXPECT_EQ(pages->pageCount(), 2);
        auto* toolBar = preview->findChild<QToolBar*>();
        ASSERT_TRUE(toolBar);
        int named = 0;
        for (const QAction* tool : toolBar->actions()) {
            if (tool->isSeparator() || tool->text().isEmpty())
                continue;
            ++named;
            QString latin = tool->text();
            // PDF and Excel are the only Latin words allowed in a label; any other letter from A
            // to Z fails.
            latin.remove(QStringLiteral("PDF"));
            latin.remove(QStringLiteral("Excel"));
            EXPECT_FALSE(latin.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
                << tool->text().toStdString();
        }
        // Without a lower bound an empty tool bar would pass, as the loop would have nothing to
        // check.
        EXPECT_GE(named, 16) << "the page tools, zoom, orientation, print, page setup, 导出PDF and 导出Excel";
    });
}

TEST_F(ReportPreviewScreenTest, ExportWritesThePagesAsAPdfUnderTheNameTheUserGives) {
    onPreview([&](ReportPreviewScreen* preview) {
        EXPECT_EQ(preview->windowTitle(), QStringLiteral("班级课表 - 打印预览"));
        EXPECT_EQ(preview->exportPdfAction()->text(), QStringLiteral("导出PDF"));
        auto* toolBar = preview->findChild<QToolBar*>();
        ASSERT_TRUE(toolBar);
        EXPECT_TRUE(toolBar->actions().contains(preview->exportPdfAction()));
        ASSERT_TRUE(preview->printAction()) << "the preview's own print button is found";

        const QString pdf = temp->path() + QStringLiteral("/导出/一年级.pdf");
        // The folder is made first because the export does not create a missing one; the next test
        // relies on that.
        QDir().mkpath(temp->path() + QStringLiteral("/导出"));
        // Two classes are in the report, so the name offered is that of its kind; the path typed
        // in replaces it.
        EXPECT_EQ(exportAs(preview, pdf), QStringLiteral("班级课表.pdf"));
        EXPECT_EQ(ui::currentNotice(), QStringLiteral("已导出PDF：") + QDir::toNativeSeparators(pdf));
        const QStringList pages = test::pdfPages(pdf);
        ASSERT_EQ(pages.size(), 2);
        EXPECT_TRUE(pages[0].contains(QStringLiteral("一(1)班")));
        EXPECT_TRUE(pages[0].contains(QStringLiteral("物理")));
        EXPECT_TRUE(pages[0].contains(QStringLiteral("星期六"))) << "the six-day layout";
        EXPECT_TRUE(pages[1].contains(QStringLiteral("一(2)班")));
    });
}

TEST_F(ReportPreviewScreenTest, APdfThatCannotBeWrittenIsToldAndThePreviewStays) {
    // Declared outside the preview, so that it is there for every message the preview raises.
    test::ScriptedMessages messages;
    onPreview([&](ReportPreviewScreen* preview) {
        const QString pdf = temp->path() + QStringLiteral("/没有这个文件夹/课表.pdf");
        exportAs(preview, pdf);
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.last().text,
                  ui::joinLines(QStringLiteral("PDF文件无法写入：") + QDir::toNativeSeparators(pdf), 2,
                                QStringLiteral("请另选文件夹或文件名。")));
        EXPECT_EQ(messages.last().title, QStringLiteral("警告"));
        EXPECT_TRUE(preview->isVisible());
    });
}

TEST_F(ReportPreviewScreenTest, ExcelExportBesidePdfWritesTheSheetsUnderTheNameTheUserGives) {
    test::ScriptedMessages messages;
    onPreview([&](ReportPreviewScreen* preview) {
        auto* toolBar = preview->findChild<QToolBar*>();
        ASSERT_TRUE(toolBar);
        const QList<QAction*> tools = toolBar->actions();
        ASSERT_TRUE(tools.contains(preview->exportWorkbookAction()));
        EXPECT_EQ(tools.indexOf(preview->exportWorkbookAction()),
                  tools.indexOf(preview->exportPdfAction()) + 1);
        EXPECT_EQ(preview->exportWorkbookAction()->text(), QStringLiteral("导出Excel"));

        // By the keyboard alone, as by the button.
        ASSERT_TRUE(QTest::qWaitForWindowActive(preview));
        const auto pressShortcut = [&] {
            QTest::keyClick(preview, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
        };
        const QString workbook = temp->path() + QStringLiteral("/一年级.xlsx");
        EXPECT_EQ(exportAs(pressShortcut, QStringLiteral("workbookFileDialog"), workbook),
                  QStringLiteral("班级课表.xlsx"));
        EXPECT_EQ(ui::currentNotice(), QStringLiteral("已导出Excel：") + QDir::toNativeSeparators(workbook));
        const std::vector<test::WorkbookSheet> sheets = test::readWorkbook(workbook);
        ASSERT_EQ(sheets.size(), 2u);
        EXPECT_EQ(sheets[0].name, QStringLiteral("一(1)班"));
        EXPECT_EQ(sheets[0].columnCount(), 7) << "the period headings and the six days of the preview";
        EXPECT_EQ(sheets[0].paper, 9) << "the preview's A4";
        EXPECT_EQ(sheets[0].orientation, QStringLiteral("landscape"));
        // Row 1 holds the title and row 2 the days, so the first period is row 2 + 1; column 1
        // holds the periods, so Wednesday is column 1 + 3.
        EXPECT_EQ(sheets[0].at(2 + 1, 1 + 3).text, QStringLiteral("物理\n李明"));
        EXPECT_EQ(sheets[1].name, QStringLiteral("一(2)班"));
        // No message so far, so the single one counted after the next export belongs to that
        // export.
        EXPECT_TRUE(messages.shown().empty());

        const QString unwritable = temp->path() + QStringLiteral("/没有这个文件夹/课表.xlsx");
        exportAs([&] { preview->exportWorkbookAction()->trigger(); }, QStringLiteral("workbookFileDialog"),
                 unwritable);
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.last().text,
                  ui::joinLines(QStringLiteral("Excel文件无法写入：") + QDir::toNativeSeparators(unwritable),
                                2, QStringLiteral("请另选文件夹或文件名。")));
        EXPECT_EQ(messages.last().title, QStringLiteral("警告"));
        EXPECT_TRUE(preview->isVisible());
    });
}

// Without a printer the printer button says so and the preview stays: 导出PDF needs none.
TEST_F(ReportPreviewScreenTest, PrintingWithoutAPrinterIsToldAndThePreviewStays) {
    QString whyNot;
    // Held in a variable so that it lasts to the end of the test.
    const auto serverWithoutPrinters = test::PrivatePrintServer::start(whyNot);
    // If the private server does not start, a machine without printers still gives the situation
    // wanted; only one with a printer has to skip.
    if (!serverWithoutPrinters && !QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this machine has a printer, and " << whyNot.toStdString();
    test::ScriptedMessages messages;
    onPreview([&](ReportPreviewScreen* preview) {
        test::expectNoWindow([&] { preview->printAction()->trigger(); }); // no print dialog
        EXPECT_TRUE(preview->isVisible());
    });
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("没有安装打印机！请安装打印机！")});
    EXPECT_EQ(messages.last().title, QStringLiteral("警告"));
    EXPECT_EQ(messages.last().style, ui::StyleOkExclamation);
    // A missing printer is told by a message and does not go to the failure handler.
    EXPECT_FALSE(handled);
}

TEST_F(ReportPreviewScreenTest, ADamagedLayoutFileEndsInTheErrorHandlerBeforeAnyPreview) {
    // A file in the program folder named after the layout is read for that layout, so it has to be
    // there before previewReport runs.
    QFile file(folder.filePath(QStringLiteral("ki41a.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 报纸, newsprint, is no paper size, so the layout cannot be read.
    file.write("纸张 = 报纸\n");
    // Closing writes out the buffered text before the layout is read.
    file.close();
    // No runWithWindow here, since the failure is thrown before a window appears. runGuarded
    // catches it and passes it to the handler of SetUp.
    ui::runGuarded([&] { previewReport(&mainWindow, folder, {"ki41a", tables::ClassTimetables, {}, {}}); });
    EXPECT_EQ(handled, FailureKind::DamagedFile);
}

} // namespace
} // namespace tavrin
