// A backup, a restore and a delete-all whose process is killed (SIGKILL of a child process) just before each
// of its changes to a file in turn, which are all the moments at which a power cut can leave something
// different on the disk: every table stays readable and the program folder, after the start-up recovery,
// holds the school wholly as before or wholly as after; a backup leaves the earlier set, the new one, or a
// set the restore refuses.
#include "maint/backup.h"
#include "maint/checked_backup_set.h"
#include "maint/delete_all.h"
#include "maint/restore.h"

#include "data/table_names.h"
#include "dbf/table_set_commit.h"
#include "tests/maint/maint_fixture.h"
#include "tests/support/crash_points.h"
#include "tests/support/folder_fixture.h"
#include "tests/support/temp_folder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace tavrin {
namespace {

using Dumps = std::map<std::string, test::TableDump>;
using Files = std::map<QString, QByteArray>;

void putBack(const QString& dir, const Files& files) {
    for (const QString& name : QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(QDir(dir).filePath(name));
    for (const auto& [name, bytes] : files) {
        QFile file(QDir(dir).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
}

QStringList namesOf(const Files& files) {
    QStringList names;
    for (const auto& [name, bytes] : files)
        names << name;
    return names;
}

enum class Outcome { Before, After, Neither };

// Which of the two the tables are; a mix of them fails the test.
Outcome outcomeOf(const Dumps& now, const Dumps& before, const Dumps& after) {
    if (now == before)
        return Outcome::Before;
    if (now == after)
        return Outcome::After;
    ADD_FAILURE() << "the tables are a mix of before and after";
    return Outcome::Neither;
}

class InterruptedMaintenanceTest : public test::FolderFixture {
  protected:
    const std::vector<std::string> setTables = test::backupTableNames();

    // How many runs left each outcome; the last run is the one that was not killed.
    struct Tally {
        int before = 0;
        int after = 0;
        int neither = 0;
        void count(Outcome outcome) {
            ++(outcome == Outcome::Before ? before : outcome == Outcome::After ? after : neither);
        }
    };

    // Kills `work` before its first, second, ... change to a file, each time on the folder as `start`
    // holds it (and whatever `reset` puts back elsewhere), until the work ends before its kill. After each
    // run the start-up recovery runs and `judge` tells what the folder holds.
    Tally killAtEveryChange(const Files& start, const std::function<void()>& work,
                            const std::function<Outcome(bool killed)>& judge,
                            const std::function<void()>& reset = {}) {
        Tally tally;
        for (int operation = 0;; ++operation) {
            SCOPED_TRACE("killed before change " + std::to_string(operation));
            folder.closeAll();
            putBack(temp->path(), start);
            if (reset)
                reset();
            const bool killed = test::killedAtOperation(operation, work);
            recoverInterruptedCommit(temp->path());
            const Outcome outcome = judge(killed);
            folder.closeAll();
            tally.count(outcome);
            if (!killed || HasFailure())
                break;
            if (operation == 5000) {
                ADD_FAILURE() << "the work never finished";
                break;
            }
        }
        return tally;
    }

    // Every table of the set as `before` or as `after`, readable, and the folder's files as at the start.
    Outcome judgeFolder(const std::vector<std::string>& tables, const Dumps& before, const Dumps& after,
                        const Files& start) {
        Dumps now;
        EXPECT_NO_THROW(now = test::dumpTables(folder, tables)) << "a table is not readable";
        EXPECT_EQ(test::fileNamesIn(temp->path()), namesOf(start)) << "a file is left over or gone";
        return outcomeOf(now, before, after);
    }
};

TEST_F(InterruptedMaintenanceTest, ARestoreKilledAtAnyMomentLeavesTheSchoolWhollyBeforeOrAfter) {
    QTemporaryDir drive;
    auto other = test::TempFolder::withPermanentTables();
    test::writeSchool(other->folder(), 6, 0);
    const Dumps after = test::dumpTables(other->folder(), setTables);
    writeBackupSet(other->folder(), drive.path());
    test::writeSchool(folder, 4, 1);
    const Dumps before = test::dumpTables(folder, setTables);
    const Files start = test::folderFiles(temp->path());
    const auto backup = CheckedBackupSet::check(drive.path());
    ASSERT_NE(backup, nullptr);
    const std::vector<std::string> outsideTables = {tables::KeptFixedLessons, tables::TeacherWeekView,
                                                    tables::BusyList, tables::HelpTexts};
    const Dumps outside = test::dumpTables(folder, outsideTables);

    const Tally tally = killAtEveryChange(
        start, [&] { replaceTablesFromBackup(folder, *backup); },
        [&](bool killed) {
            const Outcome outcome = judgeFolder(setTables, before, after, start);
            if (!killed) {
                EXPECT_EQ(outcome, Outcome::After);
            }
            EXPECT_EQ(test::dumpTables(folder, outsideTables), outside);
            return outcome;
        });
    EXPECT_GT(tally.before, 10);
    EXPECT_GT(tally.after, 1) << "kills once the journal is written are finished by the recovery";
}

TEST_F(InterruptedMaintenanceTest, DeleteAllKilledAtAnyMomentLeavesEveryTableOrNoneEmptied) {
    test::writeSchool(folder, 6, 0);
    const std::vector<std::string>& emptied = tablesEmptiedByDeleteAll();
    const Dumps before = test::dumpTables(folder, emptied);
    const Files start = test::folderFiles(temp->path());
    Dumps after;
    for (const auto& [name, dump] : before)
        after[name] = {dump.fieldNames, {}};
    const Dumps kept =
        test::dumpTables(folder, {tables::CourseCatalogue, tables::KeptFixedLessons, tables::HelpTexts});

    const Tally tally = killAtEveryChange(
        start, [&] { deleteAllData(folder); },
        [&](bool killed) {
            const Outcome outcome = judgeFolder(emptied, before, after, start);
            if (!killed) {
                EXPECT_EQ(outcome, Outcome::After);
            }
            EXPECT_EQ(test::dumpTables(
                          folder, {tables::CourseCatalogue, tables::KeptFixedLessons, tables::HelpTexts}),
                      kept);
            return outcome;
        });
    EXPECT_GT(tally.before, 10);
    EXPECT_GT(tally.after, 1) << "kills once the journal is written are finished by the recovery";
}

// The earlier set is also tried with its first file as an older system spelled it, "P#_1.$_": a backup
// that took that file out under its own spelling alone left it beside the new files while they were put in
// place, and the restore would have read it with them.
TEST_F(InterruptedMaintenanceTest, ABackupKilledAtAnyMomentLeavesTheEarlierSetTheNewOneOrAnIncompleteOne) {
    QTemporaryDir drive;
    test::writeSchool(folder, 4, 0);
    const Dumps earlier = test::dumpTables(folder, setTables);
    writeBackupSet(folder, drive.path());
    const Files earlierSet = test::folderFiles(drive.path());
    const Files earlierSetInUpperCase = [&] {
        Files files = earlierSet;
        auto first = files.extract(QStringLiteral("p#_1.$_"));
        first.key() = QStringLiteral("P#_1.$_");
        files.insert(std::move(first));
        return files;
    }();
    deleteAllData(folder);
    test::writeSchool(folder, 6, 1);
    const Dumps newer = test::dumpTables(folder, setTables);
    const Files start = test::folderFiles(temp->path());

    for (const Files* earlierFiles : {&earlierSet, &earlierSetInUpperCase}) {
        SCOPED_TRACE(earlierFiles == &earlierSet ? "the earlier set as written"
                                                 : "its first file in upper case");
        const Tally tally = killAtEveryChange(
            start, [&] { writeBackupSet(folder, drive.path()); },
            [&](bool killed) {
                EXPECT_EQ(test::folderFiles(temp->path()), start) << "the backup changed the program folder";
                if (!killed) {
                    EXPECT_EQ(test::fileNamesIn(drive.path()), test::sortedBackupFileNames())
                        << "one spelling of each name";
                }
                const auto set = CheckedBackupSet::check(drive.path());
                if (!set) {
                    EXPECT_TRUE(killed) << "a backup that finished left an incomplete set";
                    return Outcome::Neither;
                }
                Dumps found;
                for (const std::string& name : setTables)
                    found[name] = test::dumpTable(set->table(name));
                return outcomeOf(found, earlier, newer);
            },
            [&] { putBack(drive.path(), *earlierFiles); });
        EXPECT_GT(tally.before, 10) << "kills while the new files are written keep the earlier set";
        EXPECT_GT(tally.neither, 0) << "kills while the files are renamed leave a set the restore refuses";
        EXPECT_GE(tally.after, 1);
    }
}

} // namespace
} // namespace tavrin
