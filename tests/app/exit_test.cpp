/*
 * Asks the running program to exit by its close box, its quit action and Alt+Q, and expects the
 * same question and outcome from each. Each case answers No and then Yes through the scripted
 * messages, and reads the result from the recorded exit codes and the window's visibility.
 */
#include "shell_fixture.h"

#include "tests/support/scripted_messages.h"
#include "ui/message_box.h"

#include <QAction>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace tavrin::app {
namespace {

using namespace Qt::Literals::StringLiterals;

// The test calls ask twice on the same window, so a way out must still work after a No.
struct ExitWay {
    const char* name;
    std::function<void(MainWindow&)> ask;
};

// Test lists and failure reports name the way out rather than dumping the case's bytes.
void PrintTo(const ExitWay& way, std::ostream* out) {
    *out << way.name;
}

class ExitQuestion : public ShellFixture, public ::testing::WithParamInterface<ExitWay> {};

TEST_P(ExitQuestion, NoKeepsTheProgramAndYesEndsItWithoutFurtherQuestion) {
    MainWindow& window = *shell.mainWindow();
    test::ScriptedMessages messages({ui::AnswerNo, ui::AnswerYes});

    GetParam().ask(window);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.last().text, u"您要退出吗？"_s);
    EXPECT_EQ(messages.last().title, u"退出:"_s);
    EXPECT_EQ(messages.last().style, ui::StyleYesNoQuestion);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(exitCodes.empty());

    GetParam().ask(window);
    // The count covers both rounds: two means that the second request asked once and that ending
    // the program asked nothing more.
    EXPECT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_FALSE(window.isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    EveryWayOut, ExitQuestion,
    ::testing::Values(ExitWay{"CloseBox", [](MainWindow& window) { window.close(); }},
                      ExitWay{"QuitPad",
                              [](MainWindow& window) {
                                  window.findChild<QAction*>(QStringLiteral("quitAction"))->trigger();
                              }},
                      ExitWay{"AltQ",
                              [](MainWindow& window) {
                                  // Activation is only requested here and may arrive later, so the
                                  // key press waits for it. A failed wait leaves just this lambda,
                                  // and the test goes on to its message count.
                                  window.activateWindow();
                                  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
                                  QTest::keyClick(&window, Qt::Key_Q, Qt::AltModifier);
                              }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tavrin::app
