// An open table is held exclusively: another process (a second copy of the program) gets AccessDenied.
#include "dbf/failure.h"
#include "dbf/table.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace tavrin {
namespace {

enum ChildOutcome { Opened = 0, Denied = 1, OtherFailure = 2, Crashed = 3, WriteProtected = 4 };

// Runs `attempt` in a forked child process and reports how it ended. The child leaves with _exit, so that
// nothing of the parent (its temporary folder, gtest) is torn down twice.
ChildOutcome inAnotherProcess(const std::function<void()>& attempt) {
    const pid_t child = ::fork();
    if (child == 0) {
        int outcome = Opened;
        try {
            attempt();
        } catch (const Failure& failure) {
            outcome = failure.kind() == FailureKind::AccessDenied         ? Denied
                      : failure.kind() == FailureKind::DiskFullOrReadOnly ? WriteProtected
                                                                          : OtherFailure;
        } catch (...) {
            outcome = OtherFailure;
        }
        ::_exit(outcome);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return Crashed;
    return static_cast<ChildOutcome>(WEXITSTATUS(status));
}

class TableLockTest : public ::testing::Test {
  protected:
    void SetUp() override { Table::create(path_, {{textField("姓名", 8)}, {}})->appendBlank(); }
    QTemporaryDir dir_;
    const QString path_ = dir_.filePath(QStringLiteral("pj.dbf"));
};

TEST_F(TableLockTest, AnotherProcessCannotOpenAHeldTable) {
    {
        auto held = Table::open(path_);
        EXPECT_EQ(inAnotherProcess([&] { Table::open(path_); }), Denied);
        EXPECT_EQ(inAnotherProcess([&] { Table::create(path_, {{textField("x", 1)}, {}}); }), Denied);
        EXPECT_EQ(inAnotherProcess([&] { Table::remove(path_); }), Denied);

        held->pack(); // the lock is taken on the new file before it is renamed in
        EXPECT_EQ(inAnotherProcess([&] { Table::open(path_); }), Denied);
        held->empty();
        EXPECT_EQ(inAnotherProcess([&] { Table::open(path_); }), Denied);
    }
    EXPECT_EQ(inAnotherProcess([&] { Table::open(path_); }), Opened) << "closing releases the lock";
}

TEST_F(TableLockTest, ASecondOpenInTheSameProcessIsDeniedToo) {
    auto held = Table::open(path_);
    try {
        Table::open(path_);
        FAIL() << "opened twice";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.kind(), FailureKind::AccessDenied);
    }
}

// A file that may not be written is no conflict with another copy: it is the class of a write-protected
// file or medium, with its own text, never the access-denied one that says the program runs twice.
TEST_F(TableLockTest, AFileThatCannotBeWrittenIsWriteProtectionNotAccessDenied) {
    ASSERT_TRUE(QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                 QFileDevice::ReadOther));
    ASSERT_TRUE(QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                       QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                       QFileDevice::ExeOther));
    // Root may write any file, so the attempt runs as an ordinary user (nobody) when the test runs as root.
    EXPECT_EQ(inAnotherProcess([&] {
                  if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                      throw std::runtime_error("cannot become an ordinary user");
                  Table::open(path_);
              }),
              WriteProtected);
}

} // namespace
} // namespace tavrin
