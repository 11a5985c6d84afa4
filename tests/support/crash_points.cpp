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
#include <sys/wait.h>
#include <unistd.h>

namespace tavrin::test {

bool killedAtOperation(int operation, const std::function<void()>& work) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        int count = 0;
        native::testing::setOperationHook([&count, operation](native::Operation, const QString&) {
            if (count++ == operation)
                ::raise(SIGKILL);
        });
        try {
            work();
        } catch (const std::exception& failure) {
            std::fprintf(stderr, "the work failed: %s\n", failure.what());
            ::_exit(2);
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) {
        ADD_FAILURE() << "no child process";
        return false;
    }
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        return true;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        ADD_FAILURE() << "the child ended otherwise than killed or done (status " << status << ")";
    return false;
}

std::string snapshotOfFolder(const QString& dir) {
    const QDir folder(dir);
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
        const std::string tableName = name.left(name.size() - 4).toStdString();
        const TableSpec* spec = findTableSpec(tableName);
        try {
            const auto table =
                Table::open(folder.filePath(name), spec ? spec->schema.tags : std::vector<IndexTag>{});
            snapshot += "table " + tableName + " " + std::to_string(table->recordCount()) + "\n";
            for (int number = 1; number <= table->recordCount(); ++number) {
                snapshot += table->isDeleted(number) ? "*" : " ";
                for (std::size_t field = 0; field < table->fields().size(); ++field)
                    snapshot += "|" + table->text(number, static_cast<int>(field));
                snapshot += "\n";
            }
        } catch (const std::exception& failure) {
            snapshot += "table " + tableName + " cannot be read: " + failure.what() + "\n";
        }
    }
    return snapshot;
}

KillOutcomes killAtEveryOperation(const std::function<std::unique_ptr<TempFolder>()>& prepare,
                                  const std::function<void(ProgramFolder&)>& work) {
    const std::string after = [&] {
        auto temp = prepare();
        work(temp->folder());
        temp->folder().closeAll();
        return snapshotOfFolder(temp->path());
    }();
    KillOutcomes outcomes;
    for (int operation = 0;; ++operation) {
        SCOPED_TRACE("killed at operation " + std::to_string(operation));
        auto temp = prepare();
        const QString dir = temp->path();
        const std::string before = snapshotOfFolder(dir);
        if (before == after) {
            ADD_FAILURE() << "the work changes nothing";
            return outcomes;
        }
        const bool killed = killedAtOperation(operation, [&] {
            ProgramFolder folder(dir);
            work(folder);
        });
        recoverInterruptedCommit(dir);
        const std::string recovered = snapshotOfFolder(dir);
        if (recovered == before)
            ++outcomes.before;
        else if (recovered == after)
            ++outcomes.after;
        else
            ADD_FAILURE() << "neither before nor after:\n" << recovered;
        if (!killed)
            return outcomes;
        if (operation >= 1000) {
            ADD_FAILURE() << "the work never finished";
            return outcomes;
        }
    }
}

} // namespace tavrin::test
