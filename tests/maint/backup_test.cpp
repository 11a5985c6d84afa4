/*
 * Tests writing a backup set without the screen: its size, its files, and what happens to an
 * earlier set on the same drive. A set is twelve files, a p#_N.$_ for each of eight tables and a
 * p#_N.cdx for tables 2, 3, 7 and 8. A temporary folder plays the drive, and the tests compare it
 * with the school's folder by bytes or by table dumps. Dumps of the expected school are taken
 * before the backup is written.
 */
#include "maint/backup.h"
#include "maint/backup_set.h"
#include "maint/checked_backup_set.h"
#include "maint/delete_all.h"

#include "data/table_names.h"
#include "dbf/failure.h"
#include "dbf/table_paths.h"
#include "tests/maint/maint_fixture.h"
#include "tests/support/folder_fixture.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using test::folderFiles;

// Gives each test its own empty drive and the means to compare files on it with those in the
// school's folder.
class BackupTest : public test::FolderFixture {
  protected:
    QTemporaryDir drive;

    QByteArray fileBytes(const QString& path) {
        QFile file(path);
        // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value; a
        // file that fails to open reads as empty bytes.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return file.readAll();
    }
    QByteArray onDrive(const QString& name) { return fileBytes(drive.filePath(name)); }
    QByteArray inFolder(const QString& name) { return fileBytes(temp->path() + QLatin1Char('/') + name); }

    // The set on the drive is whole and holds `school`, table by table.
    void expectSetHolds(const std::map<std::string, test::TableDump>& school) {
        const auto backup = CheckedBackupSet::check(drive.path());
        // check() gives null for a set it does not accept. The ASSERT leaves only this helper, so
        // callers keep it as their last step.
        ASSERT_NE(backup, nullptr);
        for (const std::string& name : test::backupTableNames())
            EXPECT_EQ(test::dumpTable(backup->table(name)), school.at(name)) << name;
    }
};

TEST_F(BackupTest, DiskWithExactlyTheTableBytesFreeHoldsItAndOneByteLessDoesNot) {
    test::writeSchool(folder, 3, 0);
    // The eight table files alone: their index files do not count.
    qint64 tableBytes = 0;
    // Listed in the order of their numbers in the set, from p#_1 to p#_8.
    for (const char* name :
         {tables::TeacherRegister, tables::PeriodPlan, tables::ClassTimetables, tables::SlotTable,
          tables::LoadList, tables::CourseCatalogue, tables::ClassPlan, tables::TeacherTimetables})
        tableBytes += QFileInfo(folder.tablePath(name)).size();

    EXPECT_EQ(backupTableBytes(folder), tableBytes);
    // The limit is inclusive: free space equal to the table bytes is enough.
    EXPECT_TRUE(backupFits(folder, tableBytes));
    EXPECT_FALSE(backupFits(folder, tableBytes - 1));
}

TEST_F(BackupTest, WritesByteCopiesTableCopiesAndIndexFilesAndNothingElse) {
    test::writeSchool(folder, 3, 0);

    writeBackupSet(folder, drive.path());

    EXPECT_EQ(test::fileNamesIn(drive.path()), test::sortedBackupFileNames());
    // These four tables are copied as files, so their bytes must be equal to those of the .dbf.
    for (const auto& [number, table] : std::vector<std::pair<int, const char*>>{{1, tables::TeacherRegister},
                                                                                {4, tables::SlotTable},
                                                                                {5, tables::LoadList},
                                                                                {6, tables::CourseCatalogue}})
        EXPECT_EQ(onDrive(QStringLiteral("p#_%1.$_").arg(number)),
                  inFolder(QString::fromLatin1(table) + QStringLiteral(".dbf")))
            << table;
    for (const auto& [number, table] :
         std::vector<std::pair<int, const char*>>{{2, tables::PeriodPlan},
                                                  {3, tables::ClassTimetables},
                                                  {7, tables::ClassPlan},
                                                  {8, tables::TeacherTimetables}}) {
        // The number goes into the name, so 2 gives p#_2.$_. These four are compared by fields and
        // records and not by bytes, because they are written as table copies.
        const auto copy = Table::open(drive.filePath(QStringLiteral("p#_%1.$_").arg(number)));
        EXPECT_EQ(test::dumpTable(*copy), test::dumpTable(folder.table(table))) << table;
        // The index file carries the table's tags and orders.
        EXPECT_EQ(onDrive(QStringLiteral("p#_%1.cdx").arg(number)),
                  fileBytes(companionPath(folder.tablePath(table), QStringLiteral("cdx"))))
            << table;
        // The dump above opened the folder's table; closing it starts the next round with none
        // open.
        folder.closeAll();
    }
}

TEST_F(BackupTest, BackingUpTwiceReplacesTheFirstSet) {
    test::writeSchool(folder, 2, 0);
    writeBackupSet(folder, drive.path());
    // The folder gets a different school from the one already on the drive, so any table left from
    // the first backup would differ from the dump.
    deleteAllData(folder);
    test::writeSchool(folder, 5, 1);
    const auto school = test::dumpTables(folder, test::backupTableNames());

    writeBackupSet(folder, drive.path());

    EXPECT_EQ(folderFiles(drive.path()).size(), 12u);
    expectSetHolds(school);
}

// On a folder that tells letter case apart, an earlier set under upper-case names stands beside the new one
// unless the backup removes it, and a restore could not tell which spelling holds the backup.
TEST_F(BackupTest, BackingUpOverASetInUpperCaseLeavesOneSpellingOfEachName) {
    test::writeSchool(folder, 2, 0);
    writeBackupSet(folder, drive.path());
    // Turns p#_3.$_ into P#_3.$_ and so on, as a set written under upper-case names would look.
    for (const QString& name : backupFileNames())
        ASSERT_TRUE(QFile::rename(drive.filePath(name), drive.filePath(name.toUpper())));
    deleteAllData(folder);
    test::writeSchool(folder, 3, 1);
    const auto school = test::dumpTables(folder, test::backupTableNames());

    writeBackupSet(folder, drive.path());

    // Lists the names as they are spelt, so an upper-case file left beside its new twin would show
    // up as an extra entry.
    EXPECT_EQ(test::fileNamesIn(drive.path()), test::sortedBackupFileNames());
    expectSetHolds(school);
}

TEST_F(BackupTest, ABackupThatFailsLeavesTheEarlierSetAsItWasAndNoTemporaryFile) {
    test::writeSchool(folder, 2, 0);
    writeBackupSet(folder, drive.path());
    const auto earlier = folderFiles(drive.path());
    // Changes the data after the first backup; with the same data, an overwritten file could go
    // unnoticed.
    test::writeSchool(folder, 1, 1);
    // The last index file cannot be written: its temporary name is taken by a folder.
    ASSERT_TRUE(QDir(drive.path()).mkdir(QStringLiteral("p#_8.cdx.new")));

    // The failure comes at the last index file, after the other files have had their turn. The
    // earlier set can only survive this if no file of it is replaced before all the new ones are
    // written under temporary names.
    EXPECT_THROW(writeBackupSet(folder, drive.path()), Failure);

    EXPECT_EQ(folderFiles(drive.path()), earlier);
}

TEST_F(BackupTest, TemporaryFilesLeftByABackupCutShortGoAtTheNextOne) {
    test::writeSchool(folder, 1, 0);
    // Three forms of leftover: a plain temporary name, one with a further suffix behind it, and
    // one in upper case. Opening for writing is enough to create each as an empty file.
    for (const char* left : {"p#_3.$_.new", "p#_3.$_.new.4242-0.new", "P#_5.$_.NEW"})
        QFile(drive.filePath(QString::fromLatin1(left))).open(QIODevice::WriteOnly);
    // Ends in .new as well but does not begin like a file of the set, so the clearing must leave
    // it.
    const QString unrelated = drive.filePath(QStringLiteral("notes.new"));
    QFile(unrelated).open(QIODevice::WriteOnly);

    writeBackupSet(folder, drive.path());

    QStringList expected = backupFileNames() << QStringLiteral("notes.new");
    // fileNamesIn() is compared as a sorted list, so the added name has to be put in its place.
    expected.sort();
    EXPECT_EQ(test::fileNamesIn(drive.path()), expected);
}

} // namespace
} // namespace tavrin
