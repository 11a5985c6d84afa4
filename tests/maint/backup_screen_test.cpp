#include "maint/backup.h"
#include "maint/backup_entry.h"
#include "maint/backup_set.h"

#include "tests/maint/maint_fixture.h"
#include "tests/maint/maint_screen_fixture.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using test::clickButton;
using test::findAs;

const QString Done = QStringLiteral("备份完成！");
const QString TooSmall = QStringLiteral("软盘空间太小，不能直接容纳备份数据！");

// Writes a small school into the folder before each test, so that there is data to back up, and
// lets a test act on the open screen.
class BackupScreenTest : public test::MaintScreenFixture {
  protected:
    void SetUp() override {
        MaintScreenFixture::SetUp();
        test::writeSchool(folder, 2, 0);
    }
    // Opens ki51, lets `act` work on the screen (which must still be open afterwards), and leaves it.
    void onScreen(const std::function<void(QWidget*)>& act) {
        test::runWithWindow(
            QStringLiteral("ki51"), [&] { ki51(context); },
            [&](QWidget* screen) {
                act(screen);
                // Checked before the quit button is clicked, so a backup or a refusal that closed
                // the screen by itself is noticed in each test that uses onScreen().
                EXPECT_TRUE(screen->isVisible()) << "the backup screen stays open";
                clickButton(screen, QStringLiteral("quitButton"));
            });
    }
};

TEST_F(BackupScreenTest, ShowsItsLabelsAndFourPictureButtons) {
    onScreen([](QWidget* screen) {
        EXPECT_EQ(screen->windowTitle(), QStringLiteral("数据存盘"));
        EXPECT_EQ(findAs<QLabel>(screen, QStringLiteral("titleLabel"))->text(),
                  QStringLiteral("录入数据存盘"));
        EXPECT_EQ(findAs<QLabel>(screen, QStringLiteral("driveLabel"))->text(),
                  QStringLiteral("请选择驱动器："));
        for (const auto& [button, toolTip] :
             std::vector<std::pair<const char*, const char*>>{{"driveAButton", "A:驱动器"},
                                                              {"driveBButton", "B:驱动器"},
                                                              {"folderButton", "其他文件夹"},
                                                              {"quitButton", "退出"}}) {
            // Object names are plain Latin-1, but the tool tips hold Chinese and need fromUtf8.
            auto* shown = findAs<QPushButton>(screen, QString::fromLatin1(button));
            // A failed ASSERT leaves just this lambda, so onScreen() still goes on to click the
            // quit button.
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->toolTip(), QString::fromUtf8(toolTip));
            // The buttons show a picture alone, which makes the tool tip the only wording on them.
            EXPECT_TRUE(shown->text().isEmpty()) << button;
            EXPECT_FALSE(shown->icon().isNull()) << button;
        }
    });
}

TEST_F(BackupScreenTest, BacksUpToDriveAAndStaysOpen) {
    onScreen([](QWidget* screen) { clickButton(screen, QStringLiteral("driveAButton")); });

    // Must hold before seen[0] is read below.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, Done);
    EXPECT_EQ(seen[0].title, QStringLiteral("提示"));
    EXPECT_EQ(seen[0].style, ui::StyleOkExclamation);
    EXPECT_EQ(seen[0].notice, QStringLiteral("正在备份数据！"));
    EXPECT_EQ(test::fileNamesIn(driveA), test::sortedBackupFileNames());
}

TEST_F(BackupScreenTest, ADriveWithoutDiskIsAskedAboutUntilCancelAndNothingIsWritten) {
    // Answers are used in the order given: Retry makes the screen look at the drive again and
    // repeat the message, Cancel ends the asking. That gives the same text twice in seen.
    answer(ui::AnswerRetry);
    answer(ui::AnswerCancel);

    onScreen([](QWidget* screen) { clickButton(screen, QStringLiteral("driveBButton")); });

    EXPECT_EQ(seenTexts(), QStringList(2, QStringLiteral("B:驱动器中没有软盘！")));
    for (const test::SeenMessage& message : seen) {
        EXPECT_EQ(message.title, QStringLiteral("警告"));
        EXPECT_EQ(message.style, ui::StyleRetryCancelExclamation);
    }
    // The drive's folder is absent from the start, which is what counts as no disk, and the
    // attempt must not create it.
    EXPECT_FALSE(QFileInfo::exists(driveB));
}

TEST_F(BackupScreenTest, RetryAfterTheDiskIsInBacksUp) {
    // The action runs when the message is answered, so the folder appears between the first look
    // at the drive and the retry. Made any earlier, it would prevent the question.
    answer(ui::AnswerRetry, [this] { QDir().mkpath(driveB); });

    onScreen([](QWidget* screen) { clickButton(screen, QStringLiteral("driveBButton")); });

    EXPECT_EQ(seenTexts(), (QStringList{QStringLiteral("B:驱动器中没有软盘！"), Done}));
    EXPECT_EQ(test::fileNamesIn(driveB), test::sortedBackupFileNames());
}

TEST_F(BackupScreenTest, ADiskWithTooLittleRoomIsRefusedWithNothingWritten) {
    const qint64 needed = backupTableBytes(folder);
    // One byte short of the need. The probe holds this variable by reference, so the later
    // assignment changes the answer without setting a new probe.
    qint64 free = needed - 1;
    tavrin::testing::setFreeSpaceProbe([&](const QString&) -> std::optional<qint64> { return free; });

    onScreen([](QWidget* screen) { clickButton(screen, QStringLiteral("driveAButton")); });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, TooSmall);
    EXPECT_EQ(seen[0].title, QStringLiteral("警告"));
    EXPECT_EQ(seen[0].style, ui::StyleOkExclamation);
    // The room is checked before writing starts, so a refusal leaves no partial set behind.
    EXPECT_TRUE(test::fileNamesIn(driveA).isEmpty());

    // Another disk with just the room: the user presses the button again.
    free = needed;
    onScreen([](QWidget* screen) { clickButton(screen, QStringLiteral("driveAButton")); });
    // Holds the refusal from the first opening as well as the success from the second.
    EXPECT_EQ(seenTexts(), (QStringList{TooSmall, Done}));
    EXPECT_EQ(test::fileNamesIn(driveA), test::sortedBackupFileNames());
}

TEST_F(BackupScreenTest, BacksUpToAFolderChosenWithTheSystemsChooser) {
    QTemporaryDir stick;
    QStringList captions;
    QString chosen;
    // The responder reads chosen at each call: it is still empty at the first click, which stands
    // for a cancelled chooser, and holds the path of stick at the second.
    ui::setFolderResponder([&](const QString& caption) {
        captions << caption;
        return chosen;
    });

    onScreen([&](QWidget* screen) {
        clickButton(screen, QStringLiteral("folderButton")); // cancelled: nothing happens
        chosen = stick.path();
        clickButton(screen, QStringLiteral("folderButton"));
    });

    // Two captions show that the chooser was opened both times, though only one backup followed.
    EXPECT_EQ(captions, QStringList(2, QStringLiteral("其他文件夹")));
    EXPECT_EQ(seenTexts(), QStringList{Done});
    EXPECT_EQ(test::fileNamesIn(stick.path()), test::sortedBackupFileNames());
    // A chosen folder must not lead to a copy on drive A as well.
    EXPECT_TRUE(test::fileNamesIn(driveA).isEmpty());
}

TEST_F(BackupScreenTest, TheKeyboardAloneBacksUpAndLeaves) {
    // Calls runWithWindow() directly because onScreen() expects the screen to be still visible
    // after the action and then clicks the quit button, while here the keyboard closes it.
    test::runWithWindow(
        QStringLiteral("ki51"), [&] { ki51(context); },
        [&](QWidget* screen) {
            EXPECT_EQ(screen->focusWidget()->objectName(), QStringLiteral("driveAButton"));
            test::pressKey(screen, {}, Qt::Key_Space);
            EXPECT_EQ(seenTexts(), QStringList{Done});
            // Focus is back on the first of the four buttons after the message, so three Tabs pass
            // the other two and land on the quit button.
            for (int tab = 0; tab < 3; ++tab)
                test::pressKey(screen, {}, Qt::Key_Tab);
            EXPECT_EQ(screen->focusWidget()->objectName(), QStringLiteral("quitButton"));
            test::pressKey(screen, {}, Qt::Key_Return);
            EXPECT_FALSE(screen->isVisible());
        });
    EXPECT_EQ(test::fileNamesIn(driveA), test::sortedBackupFileNames());
}

} // namespace
} // namespace tavrin
