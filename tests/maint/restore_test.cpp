/*
 * Checks a backup set with CheckedBackupSet::check() and, where that gives a set, restores it with
 * replaceTablesFromBackup() over a different school. Restored tables are compared with dumps taken
 * before the backup or with known values, and expectIndexesMatchRecords() then looks at the index
 * files. The parameterised tests start from a complete set, spoil one file of it and expect null,
 * with the program folder's files unchanged byte for byte. The last test takes its set from a
 * folder beside this source instead of writing one.
 */
#include "maint/backup.h"
#include "maint/backup_set.h"
#include "maint/checked_backup_set.h"
#include "maint/restore.h"

#include "data/catalogue.h"
#include "data/table_names.h"
#include "data/week_grid.h"
#include "dbf/table_index.h"
#include "dbf/table_paths.h"
#include "tests/maint/maint_fixture.h"
#include "tests/support/folder_fixture.h"
#include "tests/support/temp_folder.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace tavrin {
namespace {

using test::dumpTables;
using test::folderFiles;

// Found from the path of this source file, so the source tree must be there when the test runs:
// .../maint/restore_test.cpp gives .../maint/fixtures/older_set.
QString fixtureSet() {
    return QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + QStringLiteral("/fixtures/older_set");
}

// Bytes are kept as they are, zeros included. A file that can't be opened fails the test and reads
// as empty, and the caller goes on.
std::string readAll(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll().toStdString();
}

// The length is passed along, so zero bytes inside the text are written too. A failed assertion
// leaves only this function, not the test that called it.
void writeAll(const QString& path, const std::string& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// The program folder holds one school; the drive a backup of another.
class RestoreTest : public test::FolderFixture {
  protected:
    QTemporaryDir drive;
    // Empty until backUpSchool() fills it.
    std::map<std::string, test::TableDump> backedUp;

    // The dump is taken before the backup is written, so it is independent of the set. The program
    // folder gets one class of variant 1, which differs from the backed-up school in names even
    // when `classes` is 1.
    void backUpSchool(int classes) {
        auto other = test::TempFolder::withPermanentTables();
        test::writeSchool(other->folder(), classes, 0);
        backedUp = dumpTables(other->folder(), test::backupTableNames());
        writeBackupSet(other->folder(), drive.path());
        test::writeSchool(folder, 1, 1);
    }
    QString onDrive(const QString& name) const { return drive.filePath(name); }

    // Every table of the folder that has index tags: its index file is one of ours that already
    // describes the records (opening the table leaves it as it is).
    void expectIndexesMatchRecords() {
        // A table still open could hide what is on the disk; closing all of them also makes
        // folder.table() below a real opening.
        folder.closeAll();
        // Goes through the whole catalogue and not just the backup set, so tables the restore
        // should leave alone are checked as well.
        for (const TableSpec& spec : tableCatalogue()) {
            if (spec.schema.tags.empty() || !folder.tableExists(spec.name))
                continue;
            const QString index = companionPath(folder.tablePath(spec.name), QStringLiteral("cdx"));
            const std::string before = readAll(index);
            // The kind says whose file it is and that its tags fit; whether it fits the records is
            // shown by the opening and the second reading below.
            EXPECT_EQ(table_index::classifyIndexFile(before, spec.schema.tags),
                      table_index::IndexFileKind::Own)
                << spec.name;
            folder.table(spec.name);
            folder.closeAll();
            EXPECT_EQ(readAll(index), before) << spec.name << ": the index file did not describe the records";
        }
    }
};

TEST_F(RestoreTest, ARestoreGivesBackEveryTableRecordByRecordWithIndexesThatMatch) {
    backUpSchool(3);
    // These tables are not part of the set. They are read before the restore so that any change to
    // them shows.
    const auto outside = dumpTables(folder, {tables::KeptFixedLessons, tables::TeacherWeekView,
                                             tables::BusyList, tables::HelpTexts, tables::VenueQueryResult});

    const auto backup = CheckedBackupSet::check(drive.path());
    // Stops the test here, as the next line dereferences the pointer.
    ASSERT_NE(backup, nullptr);
    replaceTablesFromBackup(folder, *backup);

    EXPECT_EQ(dumpTables(folder, test::backupTableNames()), backedUp);
    EXPECT_EQ(dumpTables(folder, {tables::KeptFixedLessons, tables::TeacherWeekView, tables::BusyList,
                                  tables::HelpTexts, tables::VenueQueryResult}),
              outside);
    expectIndexesMatchRecords();
    // The slot table's orders are those of the restored records.
    Table& slotTable = folder.table(tables::SlotTable);
    // seek() uses the index and locate() tests the records themselves, so both must name the same
    // one. The key is that of class 2103, slot 4: only the restored school has a third class, and
    // at four records a class it is record 12.
    EXPECT_EQ(slotTable.seek(fields::SlotKey, "210304"),
              slotTable.locate([](const Record& r) { return r.text(fields::SlotKey) == "210304"; }));
}

// A set of empty tables, as deleting all data leaves them: every table but the course catalogue empty.
TEST_F(RestoreTest, ASetOfEmptyTablesRestoresToEmptyTables) {
    auto empty = test::TempFolder::withPermanentTables();
    writeBackupSet(empty->folder(), drive.path());
    // Fills the tables first, so that the restore has something to empty.
    test::writeSchool(folder, 2, 1);

    const auto backup = CheckedBackupSet::check(drive.path());
    ASSERT_NE(backup, nullptr);
    replaceTablesFromBackup(folder, *backup);

    for (const std::string& name : test::backupTableNames())
        EXPECT_EQ(folder.table(name).recordCount(), name == tables::CourseCatalogue ? 41 : 0) << name;
    // The school just written put "书法" in record 41; "打扫" shows that the catalogue came from the
    // set.
    EXPECT_EQ(test::fieldText(folder.table(tables::CourseCatalogue), 41, fields::CourseName), "打扫");
    expectIndexesMatchRecords();
}

// Each of the twelve files missing in turn: the set is refused and the program folder stays as it is.
class MissingFileTest : public RestoreTest, public testing::WithParamInterface<std::string> {};

std::vector<std::string> setFileNames() {
    std::vector<std::string> names;
    for (const QString& name : backupFileNames())
        names.push_back(name.toStdString());
    return names;
}

TEST_P(MissingFileTest, IsRefusedWithNothingWritten) {
    backUpSchool(2);
    ASSERT_TRUE(QFile::remove(onDrive(QString::fromStdString(GetParam()))));
    // Taken after backUpSchool(), which writes to the program folder itself. The map holds names
    // and bytes, so a file added, removed or changed would show.
    const auto before = folderFiles(temp->path());

    EXPECT_EQ(CheckedBackupSet::check(drive.path()), nullptr);

    EXPECT_EQ(folderFiles(temp->path()), before);
}

INSTANTIATE_TEST_SUITE_P(EachFileOfTheSet, MissingFileTest, testing::ValuesIn(setFileNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, and each must be unique. The table file "p#_2.$_" becomes
                             // "p_2__", which stays apart from its index file.
                             std::string name = info.param; // "p#_2.cdx" -> "p_2_cdx"
                             std::erase(name, '#');
                             std::erase(name, '$');
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

// One way to spoil a set: `damage` gets the folder of a complete set and changes it in place.
// `name` becomes part of the test's name, so it keeps to letters and digits.
struct DamagedSetCase {
    const char* name;
    std::function<void(const QString& drive)> damage;
};

QString in(const QString& drive, const char* name) {
    return QDir(drive).filePath(QString::fromLatin1(name));
}

// The old bytes are read in full before writeAll() empties the file.
void replaceWith(const QString& path, const std::function<std::string(std::string)>& change) {
    writeAll(path, change(readAll(path)));
}

// Removes a file of the set and makes something else under its name.
void putInPlaceOf(const QString& path, const std::function<int(const char*)>& make) {
    // mkdir, mkfifo and symlink all fail on a name that exists, so the file has to go first.
    // `make` returns 0 on success, as they do.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_EQ(make(QFile::encodeName(path).constData()), 0);
}

using Fields = std::vector<FieldDef>;

// Gives a reference into the caller's vector, good until that vector grows or shrinks. The name
// must be among the fields.
FieldDef& field(Fields& fields, std::string_view name) {
    const auto found =
        std::find_if(fields.begin(), fields.end(), [&](const FieldDef& each) { return each.name == name; });
    EXPECT_NE(found, fields.end()) << name;
    return *found;
}

// Writes the set's file `path` as a table of the catalogue's fields of `table`, changed by `change`.
void writeChangedTable(const QString& path, const char* table, const std::function<void(Fields&)>& change) {
    // A copy, so `change` leaves the catalogue itself alone. The new table has no records and no
    // tags, and the index file of the set stays as it was.
    Fields fields = findTableSpec(table)->schema.fields;
    change(fields);
    QTemporaryDir scratch;
    Table::create(scratch.filePath(QStringLiteral("changed.dbf")), {fields, {}})->copyTo(path);
}

// A file of the set present but not what it must be: refused like a missing one.
const std::vector<DamagedSetCase> damagedSets = {
    {"TableFileNotATable", [](const QString& d) { writeAll(in(d, "p#_4.$_"), "not a table at all"); }},
    {"TableFileCutShort",
     [](const QString& d) {
         // Takes 700 bytes off the end; the front, where a dBase header gives the record count,
         // stays as written.
         replaceWith(in(d, "p#_3.$_"), [](std::string b) { return b.substr(0, b.size() - 700); });
     }},
    {"TableWithoutACatalogueField",
     [](const QString& d) {
         // A table with the teacher's name as its one field takes the place of the teacher
         // register, so the register's other fields are absent.
         auto scratch = test::TempFolder::withPermanentTables();
         Table& narrow =
             scratch->folder().create(tables::GradeList, {{textField(fields::TeacherName, 8)}, {}});
         narrow.copyTo(in(d, "p#_1.$_"));
     }},
    {"FixedOrderTableWithItsFieldsSwapped",
     [](const QString& d) {
         // No field is missing and none has another type or width; the order alone is wrong.
         writeChangedTable(in(d, "p#_3.$_"), tables::ClassTimetables,
                           [](Fields& f) { std::swap(f[0], f[1]); });
     }},
    {"NumericFieldHeldAsText",
     [](const QString& d) {
         // The name stays and the type changes, so a look at field names alone would let this
         // table through.
         writeChangedTable(in(d, "p#_5.$_"), tables::LoadList,
                           [](Fields& f) { field(f, fields::Periods) = textField(fields::Periods, 1); });
     }},
    // Fields of other widths cut what is written to them from then on, or hold what other tables cannot.
    {"TeacherFieldNarrowerThanTheProgramsOwn",
     [](const QString& d) {
         // Four bytes hold two GBK characters: "王芳" would still fit, a name of three characters
         // would lose its last.
         writeChangedTable(in(d, "p#_2.$_"), tables::PeriodPlan,
                           [](Fields& f) { field(f, courseTeacherField("k01")).width = 4; });
     }},
    {"NameFieldWiderThanTheProgramsOwn",
     [](const QString& d) {
         writeChangedTable(in(d, "p#_1.$_"), tables::TeacherRegister,
                           [](Fields& f) { field(f, fields::TeacherName).width = 10; });
     }},
    {"NumericFieldWithOtherDecimals",
     [](const QString& d) {
         // Type and width stay the same; just the number of decimals differs.
         writeChangedTable(in(d, "p#_4.$_"), tables::SlotTable,
                           [](Fields& f) { field(f, fields::SlotRandom).decimals = 4; });
     }},
    {"TableWithAFieldTheProgramDoesNotHave",
     [](const QString& d) {
         // Added at the end, so the program's own fields all keep their places and the extra one
         // is the sole difference.
         writeChangedTable(in(d, "p#_7.$_"), tables::ClassPlan,
                           [](Fields& f) { f.push_back(textField("备注", 10)); });
     }},
    // Initialisation needs every course of the catalogue, and nothing refills it.
    {"CourseCatalogueWithoutItsRecords", [](const QString& d) { Table::open(in(d, "p#_6.$_"))->empty(); }},
    {"CourseCatalogueShortOfACourse",
     [](const QString& d) {
         const auto catalogue = Table::open(in(d, "p#_6.$_"));
         // The mark alone would leave 41 records in the file; pack() takes the marked one out and
         // leaves 40.
         catalogue->setDeleted(41, true);
         catalogue->pack();
     }},
    {"IndexFileEmpty", [](const QString& d) { writeAll(in(d, "p#_7.cdx"), ""); }},
    {"IndexFileCutShort",
     [](const QString& d) {
         replaceWith(in(d, "p#_2.cdx"), [](std::string b) { return b.substr(0, b.size() / 2); });
     }},
    {"IndexFileOfAnotherTable",
     [](const QString& d) { writeAll(in(d, "p#_8.cdx"), readAll(in(d, "p#_7.cdx"))); }},
    // Anything but a plain file under a name of the set is no file of it: never read, never waited on.
    {"IndexFileAFolder",
     [](const QString& d) {
         putInPlaceOf(in(d, "p#_7.cdx"), [](const char* p) { return ::mkdir(p, 0755); });
     }},
    {"IndexFileAFifo",
     [](const QString& d) {
         // Opening a fifo for reading normally waits for a writer, and none comes here, so a check
         // that simply opened the file would hang.
         putInPlaceOf(in(d, "p#_7.cdx"), [](const char* p) { return ::mkfifo(p, 0644); });
     }},
    {"TableFileALinkToADevice",
     [](const QString& d) {
         // /dev/zero has no end, so following the link and reading the whole file would never
         // finish.
         putInPlaceOf(in(d, "p#_8.$_"), [](const char* p) { return ::symlink("/dev/zero", p); });
     }},
};

// GoogleTest finds this function by its argument's type and prints the case's name instead of the
// raw bytes of the struct.
void PrintTo(const DamagedSetCase& damaged, std::ostream* out) {
    *out << damaged.name;
}

class DamagedSetTest : public RestoreTest, public testing::WithParamInterface<DamagedSetCase> {};

TEST_P(DamagedSetTest, IsRefusedWithNothingWritten) {
    backUpSchool(2);
    // Comes before the files are recorded, but touches only the drive, so the comparison below
    // concerns the check alone.
    GetParam().damage(drive.path());
    const auto before = folderFiles(temp->path());

    EXPECT_EQ(CheckedBackupSet::check(drive.path()), nullptr);

    EXPECT_EQ(folderFiles(temp->path()), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedSetTest, testing::ValuesIn(damagedSets),
                         [](const testing::TestParamInfo<DamagedSetCase>& info) { return info.param.name; });

// A set that an older installation wrote (fixtures/make_older_set.py): dBase III and Visual FoxPro tables
// under upper-case names, and that system's own index files.
TEST_F(RestoreTest, AnOlderInstallationsSetRestoresWithItsIndexesRebuilt) {
    // Four classes against the set's two, so records left over from this school would show in the
    // counts below.
    test::writeSchool(folder, 4, 1);

    const auto backup = CheckedBackupSet::check(fixtureSet());
    ASSERT_NE(backup, nullptr);
    replaceTablesFromBackup(folder, *backup);

    Table& classes = folder.table(tables::ClassPlan);
    ASSERT_EQ(classes.recordCount(), 2);
    EXPECT_EQ(test::fieldText(classes, 2, fields::ClassName), "初一(2)班");
    Table& plan = folder.table(tables::PeriodPlan);
    ASSERT_EQ(plan.recordCount(), 2);
    // Class 2101 is the second record here, so the records are not in order of their codes, and
    // seek() must give the record's number and not its rank in the index.
    EXPECT_EQ(plan.seek(fields::ClassCode, "2101"), 2);
    EXPECT_EQ(test::fieldText(plan, 2, courseTeacherField("k03")), "李强");
    EXPECT_EQ(plan.number(2, fields::WeeklyTotal), 2);
    EXPECT_EQ(test::fieldText(folder.table(tables::ClassTimetables), 1, slotFieldName(2)), "数学 李强");
    EXPECT_EQ(test::fieldText(folder.table(tables::TeacherTimetables), 2, slotFieldName(2)), "初一(2)班");
    Table& load = folder.table(tables::LoadList);
    // The count includes the record marked as deleted, and the mark itself has to survive the
    // restore.
    ASSERT_EQ(load.recordCount(), 3);
    EXPECT_TRUE(load.isDeleted(2));
    EXPECT_EQ(load.fieldWidth(fields::Course), 10);
    Table& catalogue = folder.table(tables::CourseCatalogue);
    ASSERT_EQ(catalogue.recordCount(), 41);
    EXPECT_EQ(test::fieldText(catalogue, 41, fields::CourseName), "书法");
    Table& slotTable = folder.table(tables::SlotTable);
    EXPECT_EQ(slotTable.seek(fields::SlotKey, "210202"), 3);
    EXPECT_EQ(test::fieldText(folder.table(tables::TeacherRegister), 2, teacherCourseFields()[1]), "书法");
    expectIndexesMatchRecords();
}

} // namespace
} // namespace tavrin
