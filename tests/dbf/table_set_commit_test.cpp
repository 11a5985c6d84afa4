// Several tables rewritten as one: after the commit every table holds its new contents, and a crash or a
// failure at any moment leaves, once the next start-up has recovered, every table as before or every one
// as after.
#include "data/program_folder.h"
#include "data/table_names.h"
#include "data/week_grid.h"
#include "dbf/failure.h"
#include "dbf/gbk_text.h"
#include "dbf/native_file.h"
#include "dbf/table.h"
#include "dbf/table_set_commit.h"
#include "tests/support/crash_points.h"
#include "tests/support/temp_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace tavrin {
namespace {

using test::TempFolder;

struct SimulatedFailure {};

const TableSchema withMemo{{textField(fields::TeacherName, 8), memoField("备注")}, {}};

// The folder before: a timetable, a table with a memo file, a slot table with two index tags and kbhelp
// with its memo texts.
void prepare(ProgramFolder& folder) {
    test::appendRows(folder.table(tables::ClassTimetables),
                     {{{fields::ClassCode, "2101"}, {slotFieldName(1), "语文"}}});
    test::appendRows(folder.create("pjwork", {{textField(fields::TeacherName, 8)}, {}}),
                     {{{fields::TeacherName, "王"}}, {{fields::TeacherName, "李"}}});
    test::appendRows(folder.create(tables::TeacherListTemplate, withMemo),
                     {{{fields::TeacherName, "张"}, {"备注", "旧的备注"}}});
    test::appendRows(folder.table(tables::SlotTable),
                     {{{fields::SlotClassCode, "2101"}, {fields::SlotKey, "210101"}}});
    folder.table(tables::SlotTable).setDeleted(1, true);
    folder.closeAll();
}

// The commit: a staged table of the catalogue, a staged copy changed, a memo table put in place of one
// without, a table that loses its memo file, and a table whose index travels with it, packed.
void rewriteSet(ProgramFolder& folder) {
    TableSetCommit commit(folder);
    test::appendRows(commit.stage(tables::ClassTimetables),
                     {{{fields::ClassCode, "2102"}}, {{fields::ClassCode, "2101"}}});
    Table& help = commit.stageCopy(tables::HelpTexts);
    help.setText(1, fields::HelpText, gbk("新的帮助"));
    test::appendRows(commit.stage("pjwork", withMemo), {{{fields::TeacherName, "赵"}, {"备注", "新的备注"}}});
    test::appendRows(commit.stage(tables::TeacherListTemplate), {{{fields::TeacherName, "钱"}}});
    Table& slotTable = commit.stageCopy(tables::SlotTable);
    slotTable.setDeleted(1, false);
    test::appendRows(slotTable, {{{fields::SlotClassCode, "2101"}, {fields::SlotKey, "210102"}},
                                 {{fields::SlotClassCode, "2101"}, {fields::SlotKey, "210109"}}});
    slotTable.setDeleted(3, true);
    slotTable.pack();
    commit.commit();
}

std::unique_ptr<TempFolder> preparedFolder() {
    auto temp = TempFolder::withPermanentTables();
    prepare(temp->folder());
    return temp;
}

std::string snapshotAfterTheCommit() {
    static const std::string after = [] {
        auto temp = preparedFolder();
        rewriteSet(temp->folder());
        temp->folder().closeAll();
        return test::snapshotOfFolder(temp->path());
    }();
    return after;
}

bool journalPresent(const QString& dir) {
    return QFileInfo::exists(QDir(dir).filePath(QStringLiteral("tavrin.jnl")));
}

TEST(TableSetCommitTest, EveryStagedTableIsInPlaceWithItsMemoAndIndex) {
    auto temp = preparedFolder();
    ProgramFolder& folder = temp->folder();
    Table& openBefore =
        folder.table(tables::ClassTimetables); // the folder's own object is closed by the commit
    ASSERT_EQ(openBefore.recordCount(), 1);
    const std::string secondHelp = folder.table(tables::HelpTexts).text(2, fields::HelpText);
    rewriteSet(folder);

    Table& timetables = folder.table(tables::ClassTimetables);
    ASSERT_EQ(timetables.recordCount(), 2);
    EXPECT_EQ(timetables.seek(fields::ClassCode, "2101"), 2) << "the index follows the new records";
    EXPECT_EQ(test::fieldText(folder.table(tables::HelpTexts), 1, fields::HelpText), "新的帮助");
    EXPECT_EQ(folder.table(tables::HelpTexts).text(2, fields::HelpText), secondHelp)
        << "the rest of the copy as it was";
    EXPECT_EQ(test::fieldText(folder.table("pjwork"), 1, "备注"), "新的备注");
    EXPECT_EQ(folder.table(tables::TeacherListTemplate).recordCount(), 1);
    EXPECT_FALSE(folder.table(tables::SlotTable).isDeleted(1)) << "the copy took the deletion mark along";
    EXPECT_EQ(folder.table(tables::SlotTable).seek(fields::SlotKey, "210102"), 2);
    EXPECT_EQ(folder.table(tables::SlotTable).recordCount(), 2) << "the packed copy lost its marked record";
    folder.closeAll();

    const QDir dir(temp->path());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("pj_1.fpt")))) << "a memo file nobody uses";
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("pjwork.fpt"))));
    EXPECT_FALSE(journalPresent(temp->path()));
    for (const QString& name : dir.entryList(QDir::Files))
        EXPECT_FALSE(native::nameBehindTemporaryMark(name)) << name.toStdString();
    // The index files were written for the new records: opening the tables again keeps them as they are.
    const std::string snapshot = test::snapshotOfFolder(temp->path());
    EXPECT_EQ(test::snapshotOfFolder(temp->path()), snapshot);
    EXPECT_EQ(snapshot, snapshotAfterTheCommit());
}

TEST(TableSetCommitTest, AStagingThatCannotBeIsRefusedBeforeAnythingIsWritten) {
    auto temp = preparedFolder();
    ProgramFolder& folder = temp->folder();
    const std::string before = test::snapshotOfFolder(temp->path());
    const std::vector<std::pair<const char*, std::function<void(TableSetCommit&)>>> cases = {
        {"the same table twice",
         [](TableSetCommit& commit) {
             commit.stage(tables::ClassTimetables);
             commit.stageCopy(tables::ClassTimetables);
         }},
        {"a name outside the catalogue", [](TableSetCommit& commit) { commit.stage("pckb9"); }},
        {"a name that is not a table name",
         [](TableSetCommit& commit) { commit.stage("../pckb2", withMemo); }},
    };
    for (const auto& [name, attempt] : cases) {
        SCOPED_TRACE(name);
        try {
            TableSetCommit commit(folder);
            attempt(commit);
            ADD_FAILURE() << "accepted";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.kind(), FailureKind::Other) << failure.what();
        }
        folder.closeAll();
        EXPECT_EQ(test::snapshotOfFolder(temp->path()), before);
    }
}

TEST(TableSetCommitTest, StagedTablesThatAreNotCommittedLeaveNothingBehind) {
    auto temp = preparedFolder();
    const std::string before = test::snapshotOfFolder(temp->path());
    {
        TableSetCommit commit(temp->folder());
        test::appendRows(commit.stage(tables::ClassTimetables), {{{fields::ClassCode, "2102"}}});
        commit.stageCopy(tables::HelpTexts).setText(1, fields::HelpText, gbk("新的帮助"));
    }
    temp->folder().closeAll();
    EXPECT_EQ(test::snapshotOfFolder(temp->path()), before);
}

// A failure (the system refusing a write, a flush, a rename) at every step of the commit in turn: before
// the journal is on the disk the tables are as before at once; after it, the start-up recovery finishes
// the commit.
TEST(TableSetCommitTest, AFailureAtAnyStepLeavesTheSetBeforeOrAfterAsAWhole) {
    const std::string after = snapshotAfterTheCommit();
    bool finished = false;
    for (int step = 0; !finished; ++step) {
        SCOPED_TRACE("failure at step " + std::to_string(step));
        auto temp = preparedFolder();
        const std::string before = test::snapshotOfFolder(temp->path());
        int count = 0;
        native::testing::setOperationHook([&](native::Operation, const QString&) {
            if (count++ == step)
                throw SimulatedFailure{};
        });
        bool failedBeforeTheJournal = false;
        try {
            rewriteSet(temp->folder());
            finished = true;
        } catch (const SimulatedFailure&) {
            failedBeforeTheJournal = !journalPresent(temp->path());
        }
        native::testing::setOperationHook({});
        temp->folder().closeAll();
        if (failedBeforeTheJournal) {
            EXPECT_EQ(test::snapshotOfFolder(temp->path()), before) << "without a recovery";
        }
        recoverInterruptedCommit(temp->path());
        const std::string recovered = test::snapshotOfFolder(temp->path());
        EXPECT_TRUE(recovered == before || recovered == after) << recovered;
        if (failedBeforeTheJournal) {
            EXPECT_EQ(recovered, before);
        }
        ASSERT_LT(step, 1000) << "the commit never finished";
    }
}

// The process killed before each of its changes to a file in turn, every table read after the recovery.
TEST(TableSetCommitTest, AProcessKilledAtAnyMomentLeavesTheSetBeforeOrAfterAsAWhole) {
    const test::KillOutcomes outcomes = test::killAtEveryOperation(preparedFolder, rewriteSet);
    EXPECT_GT(outcomes.before, 10);
    EXPECT_GT(outcomes.after, 1) << "kills after the journal was written are finished by the recovery";
}

// What a start-up finds: journals in every state and files that are left of rewrites.
TEST(TableSetCommitTest, TheRecoveryFinishesAWholeJournalAndForgetsATornOne) {
    const std::string after = snapshotAfterTheCommit();
    // A folder with the journal on the disk and no rename made yet.
    const auto journalled = [] {
        auto temp = preparedFolder();
        native::testing::setOperationHook([](native::Operation operation, const QString&) {
            if (operation == native::Operation::Rename)
                throw SimulatedFailure{};
        });
        EXPECT_THROW(rewriteSet(temp->folder()), SimulatedFailure);
        native::testing::setOperationHook({});
        temp->folder().closeAll();
        EXPECT_TRUE(journalPresent(temp->path()));
        return temp;
    };
    const auto journalPath = [](const TempFolder& temp) {
        return QDir(temp.path()).filePath(QStringLiteral("tavrin.jnl"));
    };
    const auto rewriteJournal = [&](const TempFolder& temp, const std::function<void(QByteArray&)>& change) {
        QFile file(journalPath(temp));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        file.close();
        change(bytes);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    };

    {
        SCOPED_TRACE("a whole journal");
        auto temp = journalled();
        recoverInterruptedCommit(temp->path());
        EXPECT_EQ(test::snapshotOfFolder(temp->path()), after);
        recoverInterruptedCommit(temp->path());
        EXPECT_EQ(test::snapshotOfFolder(temp->path()), after) << "a second recovery changes nothing";
    }
    {
        SCOPED_TRACE("a torn journal");
        auto before = preparedFolder();
        auto temp = journalled();
        rewriteJournal(*temp, [](QByteArray& bytes) { bytes.chop(10); });
        recoverInterruptedCommit(temp->path());
        EXPECT_EQ(test::snapshotOfFolder(temp->path()), test::snapshotOfFolder(before->path()));
    }
    for (const char* forged :
         {"rename pckb2.1-1.new.dbf ../pckb2.dbf", "rename notes.txt pckb2.dbf",
          "rename notes.2024-1.new.doc pckb2.dbf", "remove ../MAIN.JPG", "move pckb2.dbf pcjh.dbf"}) {
        SCOPED_TRACE(forged);
        auto temp = journalled();
        const std::string body = std::string("TAVRIN-COMMIT 1\n") + forged + "\n";
        std::uint64_t hash = 14695981039346656037ull;
        for (char byte : body)
            hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211ull;
        char end[32];
        std::snprintf(end, sizeof end, "end %016llx\n", static_cast<unsigned long long>(hash));
        rewriteJournal(*temp, [&](QByteArray& bytes) { bytes = QByteArray::fromStdString(body + end); });
        try {
            recoverInterruptedCommit(temp->path());
            ADD_FAILURE() << "a journal that names other files was carried out";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.kind(), FailureKind::DamagedFile) << failure.what();
        }
    }
}

TEST(TableSetCommitTest, TheRecoveryRemovesLeftoversAndNothingElse) {
    auto temp = preparedFolder();
    const QDir dir(temp->path());
    const std::string before = test::snapshotOfFolder(temp->path());
    // What rewrites and commits of the folder's tables leave: table, memo and index files, an installed
    // table's memo spelt in upper case, a course teacher list, a work table.
    const QStringList leftovers = {
        QStringLiteral("pckb2.dbf.4242-0.new"), QStringLiteral("pckb3.4242-1.new.dbf"),
        QStringLiteral("pckb3.4242-1.new.cdx"), QStringLiteral("kbhelp.17-3.new.fpt"),
        QStringLiteral("kbhelp.FPT.17-4.new"),  QStringLiteral("k05.17-5.new.dbf"),
        QStringLiteral("pckb3-.dbf.17-6.new"),  QStringLiteral("pcjh.dbt.17-7.new")};
    for (const QString& name : leftovers) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("left over");
    }
    // Files of the school's own that only look like them: other extensions, no table's name, a course code
    // that names no list, a picture, no mark at all.
    const QStringList kept = {QStringLiteral("notes.txt"),
                              QStringLiteral("pckb2.new"),
                              QStringLiteral("pckb2.12.new.dbf"),
                              QStringLiteral("notes.2024-1.new.doc"),
                              QStringLiteral("notes.2024-1.new"),
                              QStringLiteral("pckb3.12-3.new.doc"),
                              QStringLiteral("Notes.2024-1.new.dbf"),
                              QStringLiteral("课表.2024-1.new.dbf"),
                              QStringLiteral("k41.12-3.new.dbf"),
                              QStringLiteral("MAIN.JPG.12-3.new")};
    for (const QString& name : kept) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    recoverInterruptedCommit(temp->path());
    for (const QString& name : leftovers)
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(name))) << name.toStdString();
    for (const QString& name : kept) {
        EXPECT_TRUE(QFileInfo::exists(dir.filePath(name))) << name.toStdString();
        QFile::remove(dir.filePath(name));
    }
    EXPECT_EQ(test::snapshotOfFolder(temp->path()), before);
}

TEST(TableSetCommitTest, AJournalThatIsNotAFileIsADamagedFileAndNeverWaitedOn) {
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "a FIFO" : "a folder");
        TempFolder temp;
        const QString path = QDir(temp.path()).filePath(QStringLiteral("tavrin.jnl"));
        ASSERT_TRUE(fifo ? ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0 : QDir().mkdir(path));
        try {
            recoverInterruptedCommit(temp.path());
            ADD_FAILURE() << "recovered";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.kind(), FailureKind::DamagedFile) << failure.what();
        }
    }
}

} // namespace
} // namespace tavrin
