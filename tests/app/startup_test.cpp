#include "shell_fixture.h"

#include "app/failure_report.h"
#include "data/catalogue.h"
#include "data/gbk_text.h"
#include "data/help_texts.h"
#include "data/native_file.h"
#include "data/program_folder.h"
#include "data/table.h"
#include "data/table_set_commit.h"
#include "tests/support/scripted_messages.h"
#include "ui/message_box.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>

#include <gtest/gtest.h>

namespace tavrin::app {
namespace {

using namespace Qt::Literals::StringLiterals;

const QStringList pictures = {u"MAIN.JPG"_s, u"9.bmp"_s, u"5.ico"_s, u"4.ico"_s,
                              u"1.ico"_s,    u"2.ico"_s, u"3.ico"_s};

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void noExit(int) {}

TEST(StartUp, FreshFolderGetsEveryPermanentTableAndThePicturesWhileFilesThereStay) {
    QTemporaryDir dir;
    {
        QFile own(dir.filePath(u"MAIN.JPG"_s));
        ASSERT_TRUE(own.open(QIODevice::WriteOnly));
        own.write("the school's own picture");
    }
    Shell shell(dir.path(), QStringLiteral(TAVRIN_INSTALLED_FILES_DIR), &noExit);
    test::ScriptedMessages messages;
    ASSERT_TRUE(shell.start());
    EXPECT_TRUE(messages.shown().empty());

    int permanent = 0;
    for (const TableSpec& spec : tableCatalogue())
        if (spec.permanent) {
            ++permanent;
            EXPECT_TRUE(shell.folder().tableExists(spec.name)) << spec.name;
        }
    EXPECT_GT(permanent, 0);
    for (const QString& picture : pictures) {
        if (picture == u"MAIN.JPG"_s)
            continue;
        EXPECT_EQ(contentsOf(dir.filePath(picture)),
                  contentsOf(QStringLiteral(TAVRIN_INSTALLED_FILES_DIR "/") + picture))
            << picture.toStdString();
    }
    EXPECT_EQ(contentsOf(dir.filePath(u"MAIN.JPG"_s)), QByteArray("the school's own picture"));
    EXPECT_EQ(shell.mainWindow()->windowTitle(), u" Tavrin ２００３"_s);
    EXPECT_TRUE(shell.mainWindow()->isMaximized());
    EXPECT_FALSE(shell.mainWindow()->windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST(StartUp, AHelpTableOfAnEarlierVersionGetsTheTopicsItLacksAndKeepsItsOwn) {
    QTemporaryDir dir;
    {
        ProgramFolder earlier(dir.path());
        Table& help = earlier.createFromCatalogue("kbhelp");
        help.setText(help.appendBlank(), "m", gbk("帮助"));
        help.setText(1, "h", gbk("学校自己的说明"));
    }
    Shell shell(dir.path(), QStringLiteral(TAVRIN_INSTALLED_FILES_DIR), &noExit);
    test::ScriptedMessages messages;
    ASSERT_TRUE(shell.start());
    EXPECT_TRUE(messages.shown().empty());

    const Table& help = shell.folder().table("kbhelp");
    ASSERT_EQ(help.recordCount(), static_cast<int>(helpTexts().size()));
    EXPECT_EQ(utf8FromGbk(help.text(1, "h")), "学校自己的说明");
    for (const HelpText& topic : helpTexts())
        EXPECT_NE(help.locate([&](const Record& r) { return textEqual(r.text("m"), gbk(topic.topic)); }), 0)
            << topic.topic;
}

// A rewrite of two tables stopped after its journal was written and before its first rename, as a power
// cut would leave it: the start-up finishes it before any table is opened, so both tables hold the new
// contents and no journal or temporary file stays behind.
TEST(StartUp, FinishesARewriteOfSeveralTablesThatWasCutShort) {
    QTemporaryDir dir;
    {
        ProgramFolder folder(dir.path());
        folder.createMissingPermanentTables();
        folder.table("pj").appendRows({{"0001"}});
        folder.table("pckb4").appendRows({{"0001"}});
        folder.closeAll();
        TableSetCommit commit(folder);
        commit.stage("pj");
        commit.stage("pckb4");
        struct CutShort {};
        native::testing::setOperationHook([](native::Operation operation, const QString&) {
            if (operation == native::Operation::Rename)
                throw CutShort{};
        });
        EXPECT_THROW(commit.commit(), CutShort);
        native::testing::setOperationHook({});
        ASSERT_TRUE(QFile::exists(dir.filePath(u"tavrin.jnl"_s)));
    }

    Shell shell(dir.path(), dir.path(), &noExit);
    ASSERT_TRUE(shell.start());
    EXPECT_EQ(shell.folder().table("pj").recordCount(), 0);
    EXPECT_EQ(shell.folder().table("pckb4").recordCount(), 0);
    const QStringList left = QDir(dir.path()).entryList({u"*.new*"_s, u"tavrin.jnl"_s}, QDir::Files);
    EXPECT_TRUE(left.isEmpty()) << left.join(u' ').toStdString();
}

using SecondCopy = ShellFixture;

TEST_F(SecondCopy, OnTheSameFolderEndsAtOnceWithTheAccessDeniedText) {
    Shell second(folderDir.path(), noInstalledFiles.path(), &noExit);
    bool started = true;
    const QString shown = test::runWithWaitingNotice([&] { started = second.start(); });
    EXPECT_FALSE(started);
    EXPECT_EQ(shown, accessDeniedText());
    EXPECT_EQ(second.mainWindow(), nullptr);
}

TEST(StartUp, LockLeftByACopyThatDiedDoesNotKeepTheFolderClosed) {
    QTemporaryDir dir;
    {
        QFile lock(dir.filePath(u"tavrin.lck"_s));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        // The lock file of a copy whose process no longer runs: its number, name and machine.
        lock.write("2147483000\ntavrin\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    }
    Shell shell(dir.path(), dir.path(), &noExit);
    EXPECT_TRUE(shell.start());
}

TEST(StartUp, FailedStepShowsTheStartUpMessageAndStartUpGoesOn) {
    test::ScriptedMessages messages;
    EXPECT_FALSE(runStartupStep([] { throw std::runtime_error("no picture"); }));
    bool nextRan = false;
    EXPECT_TRUE(runStartupStep([&] { nextRan = true; }));
    EXPECT_TRUE(nextRan);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.last().text, u"软件出现问题，请与作者联系解决。"_s);
    EXPECT_EQ(messages.last().title, u"重要提示！"_s);
    EXPECT_EQ(messages.last().style, ui::StyleOk);
}

} // namespace
} // namespace tavrin::app
