#include "print/print_dialog_screen.h"
#include "print/report_preview_screen.h"
#include "tests/print/pdf_text.h"
#include "tests/print/timetable_fixture.h"
#include "tests/support/private_print_server.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/scripted_messages.h"

#include "data/table_names.h"
#include "ui/guard.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using test::findAs;
using test::runWithWindow;

// The printer description of the CUPS-PDF driver (A4 by default, A3 among its papers), and that of a
// printer that knows no A3 and stands on Letter.
const QString PdfPrinter = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
const QString LetterPrinter = QStringLiteral("/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd");

// Sheets in points, as a printer takes them.
constexpr int A4Short = 595, A4Long = 842, A3Long = 1191;

// What the user does in the print dialog before pressing its print button.
using DialogChoice = std::function<void(QWidget* dialog)>;

void showOptions(QWidget* dialog) {
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text().startsWith(QStringLiteral("选项")) &&
            !findAs<QWidget>(dialog, QStringLiteral("copiesTab"))->isVisible())
            button->click();
    auto* tabs = findAs<QTabWidget>(dialog, QStringLiteral("tabs"));
    tabs->setCurrentWidget(findAs<QWidget>(dialog, QStringLiteral("copiesTab")));
}

void typeNumber(QWidget* dialog, const QString& box, int number) {
    auto* spin = findAs<QSpinBox>(dialog, box);
    spin->setFocus();
    spin->selectAll();
    QTest::keyClicks(spin, QString::number(number));
}

const DialogChoice Everything = [](QWidget*) {};
const DialogChoice FromThreeToFive = [](QWidget* dialog) {
    showOptions(dialog);
    findAs<QRadioButton>(dialog, QStringLiteral("printRange"))->click();
    typeNumber(dialog, QStringLiteral("from"), 3);
    typeNumber(dialog, QStringLiteral("to"), 5);
};
const DialogChoice PagesThreeDashFive = [](QWidget* dialog) {
    showOptions(dialog);
    findAs<QRadioButton>(dialog, QStringLiteral("pagesRadioButton"))->click();
    auto* pages = findAs<QLineEdit>(dialog, QStringLiteral("pagesLineEdit"));
    pages->setFocus();
    QTest::keyClicks(pages, QStringLiteral("3-5"));
};

void pressPrint(QWidget* dialog) {
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    ASSERT_TRUE(buttons);
    buttons->button(QDialogButtonBox::Ok)->click();
}

// Printing as the office does it, through the system's print dialog into a print server of the test's
// own; the queues print into files, which tell what a printer got.
class PrintDialogScreenTest : public test::ScreenFixture {
  protected:
    void SetUp() override {
        QString whyNot;
        server = test::PrivatePrintServer::start(whyNot);
        if (!server)
            GTEST_SKIP() << whyNot.toStdString();
        ASSERT_TRUE(server->addQueue(QStringLiteral("office"), PdfPrinter));
        test::addClasses(folder, test::schoolOfClasses(15));
        ui::setFailureHandler(
            [](std::exception_ptr) { ADD_FAILURE() << "the print ended in the error handler"; });
    }
    void TearDown() override { ui::setFailureHandler({}); }

    // Previews the report, presses the printer button, does `choose` in the print dialog and prints;
    // `thenOnPreview` runs on the preview once the dialog is gone, if the preview is still open.
    void print(const ReportRequest& request, const DialogChoice& choose,
               const std::function<void(QWidget*)>& onDialog = {},
               const std::function<void(ReportPreviewScreen*)>& thenOnPreview = {}) {
        runWithWindow(
            QStringLiteral("reportPreview"), [&] { previewReport(&mainWindow, folder, request); },
            [&](QWidget* window) {
                auto* preview = qobject_cast<ReportPreviewScreen*>(window);
                ASSERT_TRUE(preview);
                runWithWindow(
                    QStringLiteral("printDialog"), [&] { preview->printAction()->trigger(); },
                    [&](QWidget* dialog) {
                        if (onDialog)
                            onDialog(dialog);
                        choose(dialog);
                        pressPrint(dialog);
                    });
                if (preview->isVisible()) {
                    if (thenOnPreview)
                        thenOnPreview(preview);
                    preview->reject();
                }
            });
    }

    // What the queue's printer got: PostScript, or a PDF (behind the printer's own commands) from a
    // printer that takes PDF.
    test::PrintedPages printedBy(const QString& queue) {
        QByteArray job = server->printed(queue);
        const qsizetype pdf = job.indexOf("%PDF-");
        if (pdf < 0)
            return test::printedPages(job);
        job.remove(0, pdf);
        const QString path = temp->path() + QStringLiteral("/printed.pdf");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(job) == job.size());
        file.close();
        return test::pdfSheets(path);
    }

    std::unique_ptr<test::PrivatePrintServer> server;
    test::ScriptedMessages messages;
};

// The printer gets the paper the preview shows, not its own default: the whole school on A3 from a
// printer that stands on A4, the class pages on A4 from one that stands on Letter; also where the
// default printer, chosen before the dialog opens, has no A3.
TEST_F(PrintDialogScreenTest, ThePrintIsOnThePaperOfThePreview) {
    ASSERT_TRUE(server->addQueue(QStringLiteral("letter"), LetterPrinter));
    ASSERT_TRUE(server->makeDefault(QStringLiteral("letter")));
    const struct {
        const char* queue;
        ReportRequest request;
        int pages, shortSide, longSide;
    } cases[] = {
        {"office", {"ki43155", tables::ClassTimetables, {}, QStringLiteral("全校总课表")}, 1, A4Long, A3Long},
        {"letter", {"ki41", tables::ClassTimetables, fields::ClassCode, {}}, 15, A4Short, A4Long},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.queue);
        const QString queue = QString::fromLatin1(each.queue);
        print(each.request, Everything, [&](QWidget* dialog) {
            ASSERT_TRUE(test::chooseItem(dialog, QStringLiteral("printers"), queue));
        });
        const test::PrintedPages printed = printedBy(queue);
        EXPECT_EQ(printed.count, each.pages);
        EXPECT_EQ(std::min(printed.widthPt, printed.heightPt), each.shortSide);
        EXPECT_EQ(std::max(printed.widthPt, printed.heightPt), each.longSide);
        const test::PrintedPages sent = test::pdfSheets(server->lastDocumentSent());
        EXPECT_GT(sent.widthPt, sent.heightPt) << "sent in landscape, as the preview shows it";
    }
    EXPECT_TRUE(messages.shown().empty());
}

// Qt's page setup shows the paper the printer was given, not the printer's default, wherever it opens:
// from the print dialog's page properties and from the preview's page setup. What the user confirms there
// is what prints.
TEST_F(PrintDialogScreenTest, ThePageSetupShowsThePreviewsPaper) {
    const auto confirmA3 = [](QWidget* pageSetup) {
        EXPECT_EQ(findAs<QComboBox>(pageSetup, QStringLiteral("pageSizeCombo"))->currentText(),
                  QStringLiteral("A3"));
        pageSetup->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    };
    // Both are dialogs without a name.
    print({"ki43155", tables::ClassTimetables, {}, {}}, Everything, [&](QWidget* dialog) {
        runWithWindow(
            {}, [&] { findAs<QPushButton>(dialog, QStringLiteral("properties"))->click(); }, confirmA3);
    });
    const test::PrintedPages printed = printedBy(QStringLiteral("office"));
    EXPECT_EQ(std::max(printed.widthPt, printed.heightPt), A3Long);

    runWithWindow(
        QStringLiteral("reportPreview"),
        [&] {
            previewReport(&mainWindow, folder, {"ki43155", tables::ClassTimetables, {}, {}});
        },
        [&](QWidget* window) {
            auto* preview = qobject_cast<ReportPreviewScreen*>(window);
            ASSERT_TRUE(preview);
            QAction* pageSetup = nullptr;
            for (QAction* tool : preview->findChild<QToolBar*>()->actions())
                if (tool->text() == QStringLiteral("页面设置"))
                    pageSetup = tool;
            ASSERT_TRUE(pageSetup);
            runWithWindow(
                {}, [&] { pageSetup->trigger(); }, confirmA3);
            EXPECT_EQ(preview->printer()->pageLayout().pageSize().id(), QPageSize::A3);
            preview->reject();
        });
}

// The dialog knows the pages of the report: a range of them prints those pages alone, as "from 3 to 5"
// or as "3-5"; the next print of all pages prints all of them again.
TEST_F(PrintDialogScreenTest, ARangeOfPagesPrintsThosePagesAlone) {
    const struct {
        const char* what;
        DialogChoice choose;
        int pages;
    } cases[] = {
        {"from 3 to 5", FromThreeToFive, 3}, {"3-5", PagesThreeDashFive, 3}, {"all", Everything, 15}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        print({"ki41", tables::ClassTimetables, fields::ClassCode, {}}, each.choose);
        EXPECT_EQ(printedBy(QStringLiteral("office")).count, each.pages);
    }
    EXPECT_TRUE(messages.shown().empty()) << messages.texts().join(u'|').toStdString();
}

// A print that never reaches the printer is told, and the preview stays to try again.
TEST_F(PrintDialogScreenTest, APrintThatNeverReachesThePrinterIsToldAndThePreviewStays) {
    const QString failed =
        ui::joinLines(QStringLiteral("打印失败：打印机“office”没有收到这份课表。"), 2,
                      QStringLiteral("请检查打印机是否开着、是否在接受打印任务，然后再打印。"));
    const struct {
        const char* what;
        std::function<void()> breakQueue;
        bool serverStays;
    } cases[] = {
        {"a printer that rejects jobs", [&] { ASSERT_TRUE(server->rejectJobs(QStringLiteral("office"))); },
         true},
        {"a print server that stops while the dialog is open", [&] { server->stop(); }, false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        bool stayed = false;
        print(
            {"ki41", tables::ClassTimetables, fields::ClassCode, {}}, Everything,
            [&](QWidget*) { each.breakQueue(); }, [&](ReportPreviewScreen*) { stayed = true; });
        EXPECT_TRUE(stayed);
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.last().text, failed);
        EXPECT_EQ(messages.last().title, QStringLiteral("警告"));
        EXPECT_EQ(messages.last().style, ui::StyleOkExclamation);
        if (each.serverStays) {
            EXPECT_EQ(server->completedJobs(QStringLiteral("office")), 0) << "no job exists";
        }
        messages.clearShown();
    }
}

// Trying again after a print that failed offers the printer tried last, and prints what is chosen now:
// every page here, nothing of the range chosen before (which the print server was told too).
TEST_F(PrintDialogScreenTest, TryingAgainAfterAFailedPrintOffersThePrinterTriedAndTheNewChoice) {
    ASSERT_TRUE(server->addQueue(QStringLiteral("spare"), PdfPrinter));
    print(
        {"ki41", tables::ClassTimetables, fields::ClassCode, {}}, PagesThreeDashFive,
        [&](QWidget* dialog) {
            ASSERT_TRUE(test::chooseItem(dialog, QStringLiteral("printers"), QStringLiteral("spare")));
            ASSERT_TRUE(server->rejectJobs(QStringLiteral("spare")));
        },
        [&](ReportPreviewScreen* preview) {
            ASSERT_TRUE(server->acceptJobs(QStringLiteral("spare")));
            runWithWindow(
                QStringLiteral("printDialog"), [&] { preview->printAction()->trigger(); },
                [](QWidget* dialog) {
                    EXPECT_EQ(findAs<QComboBox>(dialog, QStringLiteral("printers"))->currentText(),
                              QStringLiteral("spare"));
                    pressPrint(dialog);
                });
            EXPECT_FALSE(preview->isVisible()) << "printed";
        });
    EXPECT_EQ(messages.shown().size(), 1u) << "the failed print";
    EXPECT_EQ(printedBy(QStringLiteral("spare")).count, 15);
}

// The dialog may print into a PDF file instead: the chosen pages are written there, on the preview's page.
TEST_F(PrintDialogScreenTest, PrintingIntoAFileWritesTheChosenPages) {
    const QString written = temp->path() + QStringLiteral("/课表.pdf");
    print({"ki41", tables::ClassTimetables, fields::ClassCode, {}}, FromThreeToFive, [&](QWidget* dialog) {
        auto* printers = findAs<QComboBox>(dialog, QStringLiteral("printers"));
        printers->setCurrentIndex(printers->count() - 1); // the last entry prints into a file
        test::typeThroughInputMethod(dialog, QStringLiteral("filename"), written);
    });
    const test::PrintedPages pages = test::pdfSheets(written);
    EXPECT_EQ(pages.count, 3);
    EXPECT_EQ(pages.widthPt, A4Long) << "A4 across, as the preview shows it";
    EXPECT_EQ(pages.heightPt, A4Short);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(server->completedJobs(QStringLiteral("office")), 0) << "nothing went to the printer";
}

} // namespace
} // namespace tavrin
