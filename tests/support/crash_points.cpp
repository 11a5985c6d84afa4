#include "crash_points.h"

#include "data/catalogue.h"
#include "data/native_file.h"
#include "data/table.h"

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

} // namespace tavrin::test
