/*
 * Presses the buttons and keys of the restore screen and checks the messages it shows, whether it
 * stays open, and what the program folder holds afterwards. SetUp() leaves one school as a backup
 * on drive A and a different one in the program folder, so a restore that changed nothing would
 * not pass for one that worked. Answers and folder choices are set before the screen opens, and
 * onScreen() then does the presses and closes a screen still standing. Success is judged by table
 * dumps against `backedUp`, a refusal by the bytes of the program folder's files.
 */
#include "maint/backup.h"
#include "maint/restore_entry.h"

#include "tests/maint/maint_fixture.h"
#include "tests/maint/maint_screen_fixture.h"
#include "tests/support/temp_folder.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using test::clickButton;
using test::dumpTables;

const QString Done = QStringLiteral("备份文件拷贝完成！");

// The place goes directly in front of the text, so a drive is passed with its colon: "A:" gives
// "A:盘中没有...".
QString incompleteSet(const QString& place) {
    return place + QStringLiteral("盘中没有原备份的文件或备份文件不完全！\n\n请更换软盘！");
}

// Drive A holds a backup of one school; the program folder holds another.
class RestoreScreenTest : public test::MaintScreenFixture {
  protected:
    // Read from the source tables themselves, before the backup is written, so the expected values
    // do not depend on the backup code.
    std::map<std::string, test::TableDump> backedUp;

    void SetUp() override {
        // Must come first: it makes the folder of drive A, which the backup below is written to.
        MaintScreenFixture::SetUp();
        auto other = test::TempFolder::withPermanentTables();
        test::writeSchool(other->folder(), 3, 0);
        backedUp = dumpTables(other->folder(), test::backupTableNames());
        writeBackupSet(other->folder(), driveA);
        // One class against three, and variant 1 against 0, so the two schools differ in record
        // counts and in names.
        test::writeSchool(folder, 1, 1);
    }
    // Opens ki51a and lets `act` press its buttons; `closes` says whether the screen must be gone after.
    void onScreen(bool closes, const std::function<void(QWidget*)>& act) {
        test::runWithWindow(
            QStringLiteral("ki51a"), [&] { ki51a(context); },
            [&](QWidget* screen) {
                act(screen);
                EXPECT_EQ(screen->isVisible(), !closes);
                // A failed expectation does not end the function, so a screen that wrongly stayed
                // open is closed here too.
                if (screen->isVisible())
                    clickButton(screen, QStringLiteral("quitButton"));
            });
    }
};

TEST_F(RestoreScreenTest, ShowsItsLabels) {
    onScreen(false, [](QWidget* screen) {
        EXPECT_EQ(screen->windowTitle(), QStringLiteral("数据拷贝"));
        EXPECT_EQ(test::findAs<QLabel>(screen, QStringLiteral("titleLabel"))->text(),
                  QStringLiteral("录入数据恢复拷贝"));
        EXPECT_EQ(test::findAs<QLabel>(screen, QStringLiteral("driveLabel"))->text(),
                  QStringLiteral("请选择驱动器："));
        EXPECT_EQ(test::findAs<QPushButton>(screen, QStringLiteral("folderButton"))->toolTip(),
                  QStringLiteral("其他文件夹"));
    });
}

TEST_F(RestoreScreenTest, RestoresFromDriveAAndCloses) {
    onScreen(true, [](QWidget* screen) { clickButton(screen, QStringLiteral("driveAButton")); });

    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, Done);
    EXPECT_EQ(seen[0].title, QStringLiteral("提示"));
    EXPECT_EQ(seen[0].style, ui::StyleOkExclamation);
    // The notice was recorded while the message was up, so it has to be standing still when the
    // restore reports its end.
    EXPECT_EQ(seen[0].notice, QStringLiteral("正在恢复备份！"));
    EXPECT_EQ(dumpTables(folder, test::backupTableNames()), backedUp);
}

TEST_F(RestoreScreenTest, AnIncompleteSetIsRefusedAndTheScreenStaysForAnotherDisk) {
    // Only an index file goes; the tables are all still there, and the set must count as
    // incomplete even so.
    ASSERT_TRUE(QFile::remove(QDir(driveA).filePath(QStringLiteral("p#_7.cdx"))));
    const auto before = test::folderFiles(temp->path());

    onScreen(false, [](QWidget* screen) { clickButton(screen, QStringLiteral("driveAButton")); });

    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, incompleteSet(QStringLiteral("A:")));
    EXPECT_EQ(seen[0].title, QStringLiteral("警告"));
    EXPECT_EQ(seen[0].style, ui::StyleOkExclamation);
    EXPECT_EQ(test::folderFiles(temp->path()), before);
}

TEST_F(RestoreScreenTest, ADriveWithoutDiskIsAskedAboutUntilCancel) {
    // Retry finds the drive still without a disk and brings the same question again; Cancel ends
    // it. Hence two equal messages below.
    answer(ui::AnswerRetry);
    answer(ui::AnswerCancel);
    const auto before = test::folderFiles(temp->path());

    onScreen(false, [](QWidget* screen) { clickButton(screen, QStringLiteral("driveBButton")); });

    EXPECT_EQ(seenTexts(), QStringList(2, QStringLiteral("B:驱动器中没有软盘！")));
    for (const test::SeenMessage& message : seen)
        EXPECT_EQ(message.style, ui::StyleRetryCancelExclamation);
    EXPECT_EQ(test::folderFiles(temp->path()), before);
}

TEST_F(RestoreScreenTest, RestoresFromAChosenFolderAndNamesItWhenTheSetIsNotThere) {
    QTemporaryDir empty;
    // The responder holds this variable by reference, so assigning it between the two presses
    // changes what the second press chooses.
    QString chosen = empty.path();
    ui::setFolderResponder([&](const QString&) { return chosen; });

    onScreen(true, [&](QWidget* screen) {
        clickButton(screen, QStringLiteral("folderButton"));
        chosen = driveA;
        clickButton(screen, QStringLiteral("folderButton"));
    });

    // A chosen folder is named by its native path, where a drive is named by its letter.
    EXPECT_EQ(seenTexts(), (QStringList{incompleteSet(QDir::toNativeSeparators(empty.path())), Done}));
    EXPECT_EQ(dumpTables(folder, test::backupTableNames()), backedUp);
}

TEST_F(RestoreScreenTest, TheKeyboardAloneRestoresAndEscapeLeavesTheScreenOpen) {
    onScreen(true, [](QWidget* screen) {
        // Space presses the button that has the focus, so the restore below depends on drive A
        // having it from the start.
        EXPECT_EQ(screen->focusWidget()->objectName(), QStringLiteral("driveAButton"));
        test::pressKey(screen, {}, Qt::Key_Escape);
        EXPECT_TRUE(screen->isVisible()) << "Esc is no way out of a screen here";
        test::pressKey(screen, {}, Qt::Key_Space);
    });

    EXPECT_EQ(seenTexts(), QStringList{Done});
    EXPECT_EQ(dumpTables(folder, test::backupTableNames()), backedUp);
}

} // namespace
} // namespace tavrin
