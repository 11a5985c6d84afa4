#include "shell_fixture.h"

#include "app/failure_report.h"
#include "dbf/failure.h"
#include "tests/support/scripted_messages.h"
#include "ui/notice.h"

#include <QAction>
#include <QFile>
#include <QGuiApplication>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace tavrin::app {
namespace {

using namespace Qt::Literals::StringLiterals;

struct FailureCase {
    const char* name;
    std::function<void()> fail;
    QString text;
};

// Test lists and failure reports name the failure class rather than dumping the case's bytes.
void PrintTo(const FailureCase& failureCase, std::ostream* out) {
    *out << failureCase.name;
}

std::function<void()> failingWork;
void failingEntry(ui::EntryContext&) {
    failingWork();
}

class RuntimeErrorHandler : public ShellFixture, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(RuntimeErrorHandler, ShowsTheTextOfTheFailureUntilAKeyThenEndsWithoutTheExitQuestion) {
    MainWindow& window = *shell.mainWindow();
    window.installMenu({{u"甲(A)"_s, MenuRowKind::Bar, u"坏"_s, u"ki99"_s, &failingEntry}});
    failingWork = GetParam().fail;
    test::ScriptedMessages messages;

    const QString shown = test::runWithWaitingNotice(
        [&] { window.findChild<QAction*>(QStringLiteral("ki99Action"))->trigger(); });

    EXPECT_EQ(shown, GetParam().text);
    EXPECT_EQ(exitCodes, std::vector<int>{1});
    // The program is gone for the user: closing what is left asks nothing.
    window.close();
    EXPECT_TRUE(messages.shown().empty());
}

INSTANTIATE_TEST_SUITE_P(
    EveryFailureClass, RuntimeErrorHandler,
    ::testing::Values(
        FailureCase{"DamagedFile", [] { throw Failure(FailureKind::DamagedFile, "pcjh.dbf"); },
                    u"系统某些文件毁坏，不能正常运行！请恢复后再使用！"_s},
        FailureCase{"DamagedFileWithAHint",
                    [] { throw Failure(FailureKind::DamagedFile, "ki41.txt", "删除 ki41.txt 就好。"); },
                    u"系统某些文件毁坏，不能正常运行！请恢复后再使用！\n删除 ki41.txt 就好。"_s},
        FailureCase{"AccessDenied", [] { throw Failure(FailureKind::AccessDenied, "pj.dbf"); },
                    u"不能存取文件！可能是您连续运行多次本软件！"_s},
        FailureCase{"DiskFullOrReadOnly", [] { throw Failure(FailureKind::DiskFullOrReadOnly, "pckb3.dbf"); },
                    u"磁盘已满或文件夹不能写入，数据不能保存！请腾出磁盘空间或去掉写保护后再使用！"_s},
        FailureCase{"PrinterDriver", [] { throw Failure(FailureKind::PrinterDriver, "driver"); },
                    u"打印机驱动程序被损坏，请恢复打印机驱动程序！"_s},
        FailureCase{"NoPrinter", [] { throw Failure(FailureKind::NoPrinter, "none"); },
                    u"没有安装打印机！请安装打印机！"_s},
        FailureCase{"Other", [] { throw Failure(FailureKind::Other, "other"); },
                    u"系统发生错误，不能正常运行！请重新安装！"_s},
        FailureCase{"StandardException", [] { throw std::out_of_range("index"); },
                    u"系统发生错误，不能正常运行！请重新安装！"_s},
        FailureCase{"AnythingThrown", [] { throw 42; }, u"系统发生错误，不能正常运行！请重新安装！"_s}),
    [](const auto& info) { return std::string(info.param.name); });

// How the user lets the waiting notice go, as the window system hands it to the program.
enum class Dismissal { Key, Click };

class FailureUnderTheProgressScreen : public ShellFixture, public ::testing::WithParamInterface<Dismissal> {};

// A failure in the middle of a long piece of work stands under the progress screen, the modal window of
// that moment: the notice ends on the first key or click there as everywhere else.
TEST_P(FailureUnderTheProgressScreen, TheNoticeEndsOnAKeyOrAClick) {
    {
        // The initialisation finds the period plan damaged once its progress screen is up.
        QFile plan(folderDir.filePath(u"pckb1.dbf"_s));
        ASSERT_TRUE(plan.open(QIODevice::WriteOnly | QIODevice::Truncate));
        plan.write("no table at all");
    }
    test::ScriptedMessages messages({ui::AnswerYes});
    QString shown;
    bool underTheProgressScreen = false;
    test::runWithWindow(
        u"noticeLabel"_s,
        [&] { shell.mainWindow()->findChild<QAction*>(QStringLiteral("ki21Action"))->trigger(); },
        [&](QWidget* notice) {
            shown = ui::currentNotice();
            underTheProgressScreen = test::topLevelNamed(u"ki21"_s) != nullptr;
            // The notice asks for the keyboard, and the window system gives it.
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == notice->windowHandle(); }));
            if (GetParam() == Dismissal::Key)
                test::pressKeyThroughTheWindowSystem(notice, Qt::Key_Space);
            else
                test::clickThroughTheWindowSystem(notice);
        });
    EXPECT_TRUE(underTheProgressScreen);
    EXPECT_EQ(shown, reportOfKind(FailureKind::DamagedFile).text);
    EXPECT_EQ(exitCodes, std::vector<int>{1});
}

INSTANTIATE_TEST_SUITE_P(KeyAndClick, FailureUnderTheProgressScreen,
                         ::testing::Values(Dismissal::Key, Dismissal::Click),
                         [](const auto& info) { return info.param == Dismissal::Key ? "Key" : "Click"; });

} // namespace
} // namespace tavrin::app
