/*
 * Checks the modal dialog that the screens are built on: its look, its place over the main window
 * and its answer to Esc. Since exec() blocks, a test hands its checks to execWith as a function
 * that runs while the screen is shown and must also close it. One test leaves a screen unanswered
 * on purpose, to prove that the watchdog turns such a hang into a test failure.
 */
#include "tests/support/modal_watchdog.h"
#include "tests/support/scripted_messages.h"
#include "tests/support/temp_folder.h"
#include "ui/screen.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace tavrin::ui {
namespace {

// A screen that a test opens and never answers (no scripted act, no key) would wait for ever.
void openAScreenNobodyAnswers() {
    // No patience at all, so the test does not have to sit through a real waiting time.
    const test::ModalWatchdog impatient(std::chrono::milliseconds(0));
    test::TempFolder folder;
    Screen screen(nullptr, folder.folder(), QStringLiteral("ki98"), QStringLiteral("无人应答"));
    EXPECT_EQ(screen.exec(), QDialog::Rejected);
}

TEST(ModalWatchdog, AScreenNobodyAnswersFailsTheTestInsteadOfHanging) {
    // The macro wants exactly one nonfatal failure containing this text, so the EXPECT_EQ in the
    // helper must hold; a second failure would fail this test.
    EXPECT_NONFATAL_FAILURE(openAScreenNobodyAnswers(), "modal window \"ki98\"");
}

class ScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The pictures must be in place before a test constructs its Screen on this folder. A
        // failed copy is fatal here, and the test body is then skipped.
        for (const char* picture : {"9.bmp", "5.ico"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(TAVRIN_PICTURES_DIR "/") + QLatin1String(picture),
                                    folder.folder().filePath(QLatin1String(picture))));
        mainWindow.setGeometry(100, 80, 1000, 700);
        mainWindow.show();
    }
    test::TempFolder folder;
    QWidget mainWindow;
};

TEST_F(ScreenTest, IsAModalDialogCentredOnTheMainWindowWithPictureAndIconAndNoMaxOrMinButton) {
    Screen screen(&mainWindow, folder.folder(), QStringLiteral("ki99"), QStringLiteral("标题"));
    screen.resize(300, 200);
    EXPECT_EQ(screen.objectName(), QStringLiteral("ki99"));
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("标题"));
    EXPECT_FALSE(screen.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(screen.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(screen.windowIcon().isNull());
    // A brush of plain colour has a null texture, so this shows that a picture fills the
    // background.
    EXPECT_FALSE(screen.palette().window().texture().isNull());
    test::execWith(screen, [&](QWidget* shown) {
        EXPECT_TRUE(shown->isModal());
        EXPECT_EQ(shown->frameGeometry().center(), mainWindow.frameGeometry().center());
        static_cast<QDialog*>(shown)->accept();
    });
}

TEST_F(ScreenTest, EscClosesOnlyAScreenMadeToCloseOnIt) {
    for (bool closes : {false, true}) {
        Screen screen(&mainWindow, folder.folder(), QStringLiteral("ki99"), QStringLiteral("标题"));
        screen.setClosesOnEscape(closes);
        test::execWith(screen, [&](QWidget* shown) {
            QTest::keyClick(shown, Qt::Key_Escape);
            // With false the screen is still open after Esc and has to be accepted below, or
            // exec() would go on waiting.
            EXPECT_EQ(shown->isVisible(), !closes);
            if (shown->isVisible())
                static_cast<QDialog*>(shown)->accept();
        });
    }
}

} // namespace
} // namespace tavrin::ui
