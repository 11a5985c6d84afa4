#include "shell_fixture.h"

#include "app/failure_report.h"
#include "app/folder_lock.h"
#include "data/catalogue.h"
#include "data/help_texts.h"
#include "data/program_folder.h"
#include "data/table_names.h"
#include "dbf/gbk_text.h"
#include "dbf/native_file.h"
#include "dbf/table.h"
#include "dbf/table_set_commit.h"
#include "print/built_in_layouts.h"
#include "print/layout_file.h"
#include "tests/support/crash_points.h"
#include "tests/support/scripted_messages.h"
#include "tests/support/temp_folder.h"
#include "ui/message_box.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <linux/capability.h>
#include <random>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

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
    for (const ReportLayout& layout : builtInLayouts())
        EXPECT_TRUE(QFileInfo::exists(dir.filePath(layoutFileName(layout.name)))) << layout.name;
    EXPECT_EQ(shell.mainWindow()->windowTitle(), u" Tavrin ２００３"_s);
    EXPECT_TRUE(shell.mainWindow()->isMaximized());
    EXPECT_FALSE(shell.mainWindow()->windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST(StartUp, AHelpTableOfAnEarlierVersionGetsTheTopicsItLacksAndKeepsItsOwn) {
    QTemporaryDir dir;
    {
        ProgramFolder earlier(dir.path());
        Table& help = earlier.createFromCatalogue(tables::HelpTexts);
        help.setText(help.appendBlank(), fields::HelpTopic, gbk("帮助"));
        help.setText(1, fields::HelpText, gbk("学校自己的说明"));
    }
    Shell shell(dir.path(), QStringLiteral(TAVRIN_INSTALLED_FILES_DIR), &noExit);
    test::ScriptedMessages messages;
    ASSERT_TRUE(shell.start());
    EXPECT_TRUE(messages.shown().empty());

    const Table& help = shell.folder().table(tables::HelpTexts);
    ASSERT_EQ(help.recordCount(), static_cast<int>(helpTexts().size()));
    EXPECT_EQ(utf8FromGbk(help.text(1, fields::HelpText)), "学校自己的说明");
    for (const HelpText& topic : helpTexts())
        EXPECT_NE(help.locate([&](const Record& r) {
            return textEqual(r.text(fields::HelpTopic), gbk(topic.topic));
        }),
                  0)
            << topic.topic;
}

// The very first start, in a folder of its own, as a copy of the program that runs to its end.
void firstStart(const QString& dir) {
    const test::WindowCloser notices(u"noticeLabel"_s);
    test::ScriptedMessages messages;
    Shell shell(dir, QStringLiteral(TAVRIN_INSTALLED_FILES_DIR), &noExit);
    if (!shell.start() || notices.closed() > 0 || !messages.shown().empty())
        throw std::runtime_error("the first start did not go through");
}

// Runs a first start that `kill` cuts short (true when it did) and the next start after it, and fails the
// test unless the folder then holds exactly what a first start that was never cut short leaves (`whole`).
bool expectCompletedByTheNextStart(const std::function<bool(const std::function<void()>&)>& kill,
                                   const std::string& whole) {
    QTemporaryDir dir;
    const bool killed = kill([&] { firstStart(dir.path()); });
    firstStart(dir.path());
    const std::string completed = test::snapshotOfFolder(dir.path());
    if (completed != whole) {
        // The records' texts are long and mostly GBK: the names and the record counts tell what went wrong.
        std::string summary;
        for (const QString& line : QString::fromLatin1(completed).split(u'\n'))
            if (!line.contains(u'|'))
                summary += line.left(80).toStdString() + "\n";
        ADD_FAILURE() << "the next start did not complete the folder:\n" << summary;
    }
    return killed;
}

// What a first start that was never cut short leaves in its folder.
const std::string& wholeFirstStart() {
    static const std::string whole = [] {
        QTemporaryDir dir;
        firstStart(dir.path());
        return test::snapshotOfFolder(dir.path());
    }();
    return whole;
}

// A copy killed in the middle of the very first start, before any one of its changes to a file or at any
// moment, leaves each table absent or complete, and the next start completes the folder: the course
// catalogue with its 41 records, the help texts without a blank first record, each as after a first start
// that was never cut short.
TEST(StartUp, AFirstStartKilledAtAnyChangeToAFileIsCompletedByTheNextStart) {
    ASSERT_NE(wholeFirstStart().find("table pckbz 41\n"), std::string::npos);
    for (int operation = 0;; ++operation) {
        SCOPED_TRACE("killed at operation " + std::to_string(operation));
        ASSERT_LT(operation, 1000) << "the first start never finished";
        const auto atThatOperation = [operation](const std::function<void()>& start) {
            return test::killedAtOperation(operation, start);
        };
        if (!expectCompletedByTheNextStart(atThatOperation, wholeFirstStart()))
            break;
    }
}

TEST(StartUp, AFirstStartKilledAtRandomMomentsIsCompletedByTheNextStart) {
    const std::chrono::microseconds duration = [] {
        QTemporaryDir dir;
        return test::timeInAChild([&] { firstStart(dir.path()); });
    }();
    std::mt19937_64 random(7);
    std::uniform_int_distribution<std::int64_t> moment(0, duration.count());
    for (int run = 0; run < 25; ++run) {
        const std::chrono::microseconds delay(moment(random));
        SCOPED_TRACE("killed " + std::to_string(delay.count()) + " us after the start");
        expectCompletedByTheNextStart(
            [delay](const std::function<void()>& start) { return test::killedAfter(delay, start); },
            wholeFirstStart());
    }
}

// A rewrite of two tables stopped after its journal was written and before its first rename, as a power
// cut would leave it: the start-up finishes it before any table is opened, so both tables hold the new
// contents and no journal or temporary file stays behind.
TEST(StartUp, FinishesARewriteOfSeveralTablesThatWasCutShort) {
    QTemporaryDir dir;
    {
        ProgramFolder folder(dir.path());
        folder.createMissingPermanentTables();
        folder.table(tables::TeacherRegister).appendRows({{"0001"}});
        folder.table(tables::LoadList).appendRows({{"0001"}});
        folder.closeAll();
        TableSetCommit commit(folder);
        commit.stage(tables::TeacherRegister);
        commit.stage(tables::LoadList);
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
    EXPECT_EQ(shell.folder().table(tables::TeacherRegister).recordCount(), 0);
    EXPECT_EQ(shell.folder().table(tables::LoadList).recordCount(), 0);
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

// Whether another copy runs is the operating system's lock on the file, never what the file holds: a copy
// killed between creating the file and writing it, garbage, another machine's name, a number that is a
// running process here.
TEST(StartUp, LockFileLeftBehindWhateverItHoldsDoesNotKeepTheFolderClosed) {
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    const std::vector<QByteArray> leftBehind = {
        "",
        QByteArray("\xff\x00\x1a garbage \x8b\x00", 14),
        "2147483000\ntavrin\nanother-machine\n",
        QByteArray::number(::getpid()) + "\ntavrin\n" + host + "\n",
    };
    for (const QByteArray& contents : leftBehind) {
        SCOPED_TRACE(contents.toStdString());
        QTemporaryDir dir;
        {
            QFile lock(dir.filePath(u"tavrin.lck"_s));
            ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
            lock.write(contents);
        }
        Shell shell(dir.path(), dir.path(), &noExit);
        test::ScriptedMessages messages;
        EXPECT_TRUE(shell.start());
        EXPECT_TRUE(messages.shown().empty());
    }
}

// While another copy holds the folder, a copy started on it ends at once with the access-denied text.
void expectASecondCopyRefused(const QString& dir) {
    Shell second(dir, dir, &noExit);
    bool started = true;
    EXPECT_EQ(test::runWithWaitingNotice([&] { started = second.start(); }), accessDeniedText());
    EXPECT_FALSE(started);
}

// Kills the copy that a test runs in a child process and closes the pipe it reported through.
void endCopy(pid_t copy, const int (&pipe)[2]) {
    ::kill(copy, SIGKILL);
    ::waitpid(copy, nullptr, 0);
    ::close(pipe[0]);
    ::close(pipe[1]);
}

// A copy running in another process holds the folder; once it is killed the system has released the lock.
TEST(StartUp, CopyInAnotherProcessHoldsTheFolderUntilItIsKilled) {
    QTemporaryDir dir;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    std::fflush(nullptr);
    const pid_t copy = ::fork();
    if (copy == 0) {
        FolderLock lock(dir.path());
        const char outcome = lock.tryLock() == FolderLock::Outcome::Locked ? 'L' : 'x';
        (void)!::write(ready[1], &outcome, 1);
        for (;;)
            ::pause();
    }
    char outcome = 0;
    ASSERT_EQ(::read(ready[0], &outcome, 1), 1);
    ASSERT_EQ(outcome, 'L');
    expectASecondCopyRefused(dir.path());
    endCopy(copy, ready);
    Shell third(dir.path(), dir.path(), &noExit);
    EXPECT_TRUE(third.start());
}

// Leaves the process only the rights of an ordinary user, so that a test run as root meets the permissions
// of the files it owns as their owner does.
void dropOverridingRights() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct rights[_LINUX_CAPABILITY_U32S_3] = {};
    ASSERT_EQ(::syscall(SYS_capget, &header, rights), 0);
    for (__user_cap_data_struct& each : rights)
        each.effective = 0;
    ASSERT_EQ(::syscall(SYS_capset, &header, rights), 0);
}

// A lock file that may not be written, in a folder that may: the lock is taken all the same, and a second
// copy is still kept out.
TEST(StartUp, AReadOnlyLockFileInAWritableFolderStillLocksTheFolder) {
    QTemporaryDir dir;
    {
        QFile lock(dir.filePath(u"tavrin.lck"_s));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        ASSERT_TRUE(
            lock.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    }
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    std::fflush(nullptr);
    const pid_t copy = ::fork();
    if (copy == 0) {
        dropOverridingRights();
        const test::WindowCloser notices(u"noticeLabel"_s);
        Shell shell(dir.path(), dir.path(), &noExit);
        const char started = shell.start() ? 'S' : 'x';
        const char noticesShown = static_cast<char>('0' + notices.closed());
        const char outcome[2] = {started, noticesShown};
        (void)!::write(report[1], outcome, sizeof outcome);
        for (;;)
            ::pause();
    }
    char outcome[2] = {};
    ASSERT_EQ(::read(report[0], outcome, sizeof outcome), 2);
    EXPECT_EQ(outcome[0], 'S') << "the copy with the read-only lock file did not start";
    EXPECT_EQ(outcome[1], '0') << "the copy with the read-only lock file showed a notice";
    expectASecondCopyRefused(dir.path());
    endCopy(copy, report);
}

// A folder or a FIFO under the lock file's name is a damaged file, never a wait.
TEST(StartUp, LockFileThatIsNoFileEndsWithTheDamagedFileText) {
    for (const bool fifo : {false, true}) {
        SCOPED_TRACE(fifo ? "FIFO" : "folder");
        QTemporaryDir dir;
        const QByteArray lockPath = QFile::encodeName(dir.filePath(u"tavrin.lck"_s));
        ASSERT_EQ(fifo ? ::mkfifo(lockPath.constData(), 0644) : ::mkdir(lockPath.constData(), 0755), 0);
        Shell shell(dir.path(), dir.path(), &noExit);
        bool started = true;
        EXPECT_EQ(test::runWithWaitingNotice([&] { started = shell.start(); }),
                  reportOfKind(FailureKind::DamagedFile).text);
        EXPECT_FALSE(started);
    }
}

// A commit that a crash cut short after its journal was written is finished before any table opens, and a
// new file that no journal names is removed; a file of the school's own that looks like one stays.
TEST(StartUp, FinishesACommitACrashCutShortBeforeAnyTableIsOpened) {
    QTemporaryDir dir;
    {
        ProgramFolder folder(dir.path());
        folder.createMissingPermanentTables();
        test::appendRows(folder.table(tables::ClassPlan), {{{fields::ClassCode, "2101"}}});
        folder.closeAll();
    }
    // A copy stops for good at the first rename of its commit: the journal is on the disk, nothing in place.
    std::fflush(nullptr);
    const pid_t copy = ::fork();
    if (copy == 0) {
        native::testing::setOperationHook([](native::Operation operation, const QString&) {
            if (operation == native::Operation::Rename)
                ::raise(SIGKILL);
        });
        ProgramFolder folder(dir.path());
        TableSetCommit commit(folder);
        test::appendRows(commit.stage(tables::ClassPlan),
                         {{{fields::ClassCode, "2201"}}, {{fields::ClassCode, "2202"}}});
        test::appendRows(commit.stage(tables::ClassTimetables), {{{fields::ClassCode, "2201"}}});
        commit.commit();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(copy, &status, 0), copy);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_TRUE(QFile::exists(dir.filePath(u"tavrin.jnl"_s)));
    QFile orphan(dir.filePath(u"pckb4.77-1.new.dbf"_s));
    ASSERT_TRUE(orphan.open(QIODevice::WriteOnly));
    orphan.close();
    QFile notes(dir.filePath(u"notes.2024-1.new.doc"_s));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("the school's own notes");
    notes.close();

    Shell shell(dir.path(), dir.path(), &noExit);
    ASSERT_TRUE(shell.start());
    Table& classes = shell.folder().table(tables::ClassPlan);
    ASSERT_EQ(classes.recordCount(), 2);
    EXPECT_EQ(test::fieldText(classes, 1, fields::ClassCode), "2201");
    EXPECT_EQ(shell.folder().table(tables::ClassTimetables).recordCount(), 1);
    const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_FALSE(left.contains(u"tavrin.jnl"_s));
    for (const QString& name : left)
        EXPECT_FALSE(isTemporaryTableFileName(name)) << name.toStdString();
    EXPECT_EQ(contentsOf(dir.filePath(u"notes.2024-1.new.doc"_s)), QByteArray("the school's own notes"));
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
