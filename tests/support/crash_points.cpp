/*
 * Runs work on program folders in forked children, ends a child by SIGKILL at a chosen file
 * operation or moment, and checks what recovery makes of the folder left behind. The snapshot
 * after one undisturbed run in the calling process is the "after" state; the one taken on each
 * fresh folder before its child starts is "before". The parent then waits for the child, recovers
 * the folder and compares texts. The answer of `endedKilled` steers it all: the loop over the
 * operations goes on for as long as children are killed.
 */
#include "crash_points.h"

#include "data/catalogue.h"
#include "data/program_folder.h"
#include "dbf/native_file.h"
#include "dbf/table.h"
#include "dbf/table_set_commit.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace tavrin::test {

namespace {

// Starts `work` in a child process, `beforeWork` first; the child ends with 0 when the work is done and 2
// when it failed.
pid_t startChild(const std::function<void()>& beforeWork, const std::function<void()>& work) {
    // fork copies the stdio buffers too; emptied first, text waiting in them cannot come out a
    // second time from the child.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        // What this sets up, such as the operation hook, lives in the child's memory only, so the
        // parent's own file operations stay unhooked.
        beforeWork();
        try {
            work();
        } catch (const std::exception& failure) {
            // stderr is unbuffered, so the message is out before _exit, which skips flushing,
            // destructors and the exit handlers of the test program copied into the child.
            std::fprintf(stderr, "the work failed: %s\n", failure.what());
            ::_exit(2);
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(0);
    }
    // Only the parent gets here; a failed fork arrives as -1, which `endedKilled` reports.
    return child;
}

// Waits for the child: true when it was killed, false when it finished its work. Anything else (a failure
// thrown, a crash) fails the test.
bool endedKilled(pid_t child) {
    int status = 0;
    // The sign is tested first because waitpid(-1) would wait for whichever child ends next.
    if (child < 0 || ::waitpid(child, &status, 0) != child) {
        ADD_FAILURE() << "no child process";
        return false;
    }
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        return true;
    // Exit code 2 from failed work and a death by another signal, such as SIGSEGV, both end here.
    // The result is still false, so a loop over the operations stops.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        ADD_FAILURE() << "the child ended otherwise than killed or done (status " << status << ")";
    return false;
}

} // namespace

bool killedAtOperation(int operation, const std::function<void()>& work) {
    const auto killAtThatOperation = [operation] {
        // The count belongs to the hook and starts at 0 in each child: with `operation` 2 the
        // calls see 0, 1 and 2, and the third raises the signal. SIGKILL cannot be caught, so no
        // destructor of the work tidies up.
        native::testing::setOperationHook([count = 0, operation](native::Operation, const QString&) mutable {
            if (count++ == operation)
                ::raise(SIGKILL);
        });
    };
    return endedKilled(startChild(killAtThatOperation, work));
}

bool killedAfter(std::chrono::microseconds delay, const std::function<void()>& work) {
    const pid_t child = startChild([] {}, work);
    std::this_thread::sleep_for(delay);
    // kill(-1) would signal every process this user may signal, so a failed fork must not reach
    // it.
    if (child > 0)
        ::kill(child, SIGKILL); // a child that has ended already is still there to be waited for
    return endedKilled(child);
}

std::chrono::microseconds timeInAChild(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    if (endedKilled(startChild([] {}, work)))
        ADD_FAILURE() << "the child was killed";
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
}

std::string snapshotOfFolder(const QString& dir) {
    const QDir folder(dir);
    // Sorted by name, so that the order in which the file system lists the files makes no
    // difference. Hidden files count too, so a leftover one shows.
    const QStringList files =
        folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    std::string snapshot;
    for (const QString& name : files) {
        snapshot += name.toStdString() + "\n";
        if (name.endsWith(QStringLiteral(".cdx")) || name.endsWith(QStringLiteral(".fpt"))) {
            QFile file(folder.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                snapshot += file.readAll().toStdString() + "\n";
        }
    }
    for (const QString& name : files) {
        if (!name.endsWith(QStringLiteral(".dbf")))
            continue;
        // "orders.dbf" has 10 characters; the left 6 give "orders".
        const std::string tableName = name.left(name.size() - 4).toStdString();
        const TableSpec* spec = findTableSpec(tableName);
        try {
            // A table the catalogue does not know is opened without index tags.
            const auto table =
                Table::open(folder.filePath(name), spec ? spec->schema.tags : std::vector<IndexTag>{});
            snapshot += "table " + tableName + " " + std::to_string(table->recordCount()) + "\n";
            for (int number = 1; number <= table->recordCount(); ++number) {
                // Deleted records are part of the text: one whose two fields read "12" and "Ann"
                // gives "*|12|Ann". Record numbers start at 1, field numbers at 0.
                snapshot += table->isDeleted(number) ? "*" : " ";
                for (std::size_t field = 0; field < table->fields().size(); ++field)
                    snapshot += "|" + table->text(number, static_cast<int>(field));
                snapshot += "\n";
            }
        } catch (const std::exception& failure) {
            // An unreadable table becomes a line of the snapshot instead of ending the test here,
            // so the comparison shows it together with the rest of the folder.
            snapshot += "table " + tableName + " cannot be read: " + failure.what() + "\n";
        }
    }
    return snapshot;
}

namespace {

// The snapshot of a folder from `prepare` after `work` ran on it to its end.
std::string snapshotAfter(const std::function<std::unique_ptr<TempFolder>()>& prepare,
                          const std::function<void(ProgramFolder&)>& work) {
    auto temp = prepare();
    work(temp->folder());
    temp->folder().closeAll();
    return snapshotOfFolder(temp->path());
}

// Runs the work on a fresh folder from `prepare` in a child that `kill` ends (true when it was killed),
// recovers the folder as the next start-up does and counts whether it was left before or after. Whether
// the child was killed.
bool killOnce(const std::function<std::unique_ptr<TempFolder>()>& prepare,
              const std::function<void(ProgramFolder&)>& work, const std::string& after,
              const std::function<bool(const std::function<void()>&)>& kill, KillOutcomes& outcomes) {
    auto temp = prepare();
    const QString dir = temp->path();
    const std::string before = snapshotOfFolder(dir);
    // With equal snapshots the two outcomes could not be told apart.
    if (before == after) {
        ADD_FAILURE() << "the work changes nothing";
        return false;
    }
    // The child opens the folder for itself from its path; the parent keeps no ProgramFolder made
    // for this run.
    const bool killed = kill([&] {
        ProgramFolder folder(dir);
        work(folder);
    });
    // Must come before the second snapshot, which opens the tables. It runs after an unkilled
    // child as well.
    recoverInterruptedCommit(dir);
    const std::string recovered = snapshotOfFolder(dir);
    if (recovered == before)
        ++outcomes.before;
    else if (recovered == after)
        ++outcomes.after;
    else
        ADD_FAILURE() << "neither before nor after:\n" << recovered;
    return killed;
}

} // namespace

KillOutcomes killAtEveryOperation(const std::function<std::unique_ptr<TempFolder>()>& prepare,
                                  const std::function<void(ProgramFolder&)>& work) {
    // Taken once and compared with runs on other fresh folders, so `prepare` and `work` must give
    // the same contents each time.
    const std::string after = snapshotAfter(prepare, work);
    KillOutcomes outcomes;
    for (int operation = 0;; ++operation) {
        SCOPED_TRACE("killed at operation " + std::to_string(operation));
        const auto atThatOperation = [operation](const std::function<void()>& child) {
            return killedAtOperation(operation, child);
        };
        // The unkilled run is counted too: work with three operations gives runs 0 to 3, so
        // `before` and `after` add up to 4 when each check passes.
        if (!killOnce(prepare, work, after, atThatOperation, outcomes))
            return outcomes;
        if (operation >= 1000) {
            ADD_FAILURE() << "the work never finished";
            return outcomes;
        }
    }
}

KillOutcomes killAtRandomMoments(const std::function<std::unique_ptr<TempFolder>()>& prepare,
                                 const std::function<void(ProgramFolder&)>& work, int runs,
                                 std::uint64_t seed) {
    const std::string after = snapshotAfter(prepare, work);
    // Measured with the opening of the folder included, as the killed children do it, so the drawn
    // moments cover the opening too.
    const std::chrono::microseconds duration = [&] {
        auto temp = prepare();
        const QString dir = temp->path();
        return timeInAChild([&] {
            ProgramFolder folder(dir);
            work(folder);
        });
    }();
    // A seed fixes the generator's sequence, but the moments also scale with the measured duration
    // and so differ between runs.
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<std::int64_t> moment(0, duration.count());
    KillOutcomes outcomes;
    for (int run = 0; run < runs; ++run) {
        const std::chrono::microseconds delay(moment(random));
        SCOPED_TRACE("killed " + std::to_string(delay.count()) + " us after the start");
        // The result is not needed: a child that finished before its moment is compared and
        // counted like the others.
        killOnce(
            prepare, work, after,
            [delay](const std::function<void()>& child) { return killedAfter(delay, child); }, outcomes);
    }
    return outcomes;
}

} // namespace tavrin::test
