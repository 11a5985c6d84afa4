/*
 * Tests how ProgramFolder turns table names into files and how it manages the tables it has open.
 * A name is checked first, then the table is opened or created once, and later requests get that
 * same object until it is closed. Operations that replace a file close the open target beforehand,
 * so a Table reference to the target must not be used afterwards and the tests fetch the table
 * again. Errors arrive as Failure, whose kind separates a refused request from a damaged file.
 */
#include "data/catalogue.h"
#include "data/program_folder.h"
#include "data/table_names.h"
#include "dbf/failure.h"
#include "dbf/gbk_text.h"
#include "dbf/table.h"
#include "tests/support/temp_folder.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tavrin {
namespace {

using test::TempFolder;

TEST(ProgramFolderTest, OnlyCheckedNamesBecomeFileNames) {
    TempFolder temp;
    ProgramFolder& folder = temp.folder();

    // Besides plain names, some with -, # or _ are accepted, and so are the course lists k01 to
    // k40.
    for (const char* name : {"pcjh", "pckb2_1", "k01", "k40", "pcjh-", "pc3001#", "pckb3_", "pc102#", "p1"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(folder.tablePath(name),
                  QDir(temp.path()).filePath(QString::fromLatin1(name) + QStringLiteral(".dbf")));
    }

    // The refused names include paths, capitals, course numbers outside 01 to 40, an extension, a
    // drive, the Windows device names con and lpt1, a blank and a name of 34 characters.
    for (const char* name : {"../x", "a/b", "a\\b", "K41", "k41", "k00", "K01", "PCJH", "pcjh.dbf", "c:pcjh",
                             "", "con", "lpt1", "pc jh", "x123456789012345678901234567890123"}) {
        SCOPED_TRACE(std::string("\"") + name + "\"");
        // Every way in refuses the name before anything reaches the disk.
        const auto expectRefused = [&](auto&& attempt) {
            // An attempt that returns normally reaches ADD_FAILURE. An exception of another type
            // isn't caught here and fails the test as well.
            try {
                attempt();
                ADD_FAILURE() << "accepted";
            } catch (const Failure& failure) {
                EXPECT_EQ(failure.kind(), FailureKind::Other) << failure.what();
            }
        };
        expectRefused([&] { folder.tablePath(name); });
        expectRefused([&] { folder.table(name); });
        expectRefused([&] { folder.create(name, findTableSpec(tables::TeacherListTemplate)->schema); });
        expectRefused([&] { folder.remove(name); });
    }
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 0);
    // The name "../x" would have put its file beside the temporary folder, where the listing above
    // can't see it.
    EXPECT_FALSE(QFileInfo::exists(QDir(temp.path()).filePath(QStringLiteral("../x.dbf"))));
}

TEST(ProgramFolderTest, EachTableIsOpenOnceAndTheSameObjectIsHandedOut) {
    TempFolder temp;
    ProgramFolder& folder = temp.folder();
    folder.createMissingPermanentTables();
    EXPECT_FALSE(folder.isOpen(tables::ClassPlan)) << "start-up leaves no table open";

    Table& classes = folder.table(tables::ClassPlan);
    EXPECT_TRUE(folder.isOpen(tables::ClassPlan));
    // Compares addresses: a second Table on the same file would not see the row appended through
    // the first.
    EXPECT_EQ(&folder.table(tables::ClassPlan), &classes);
    test::appendRows(classes, {{{fields::ClassCode, "1105"}}});
    EXPECT_EQ(folder.table(tables::ClassPlan).recordCount(), 1);

    // Opened with the catalogue's tags.
    ASSERT_EQ(folder.table(tables::SlotTable).tags().size(), 2u);
    EXPECT_EQ(folder.table(tables::SlotTable).tags()[1].field, fields::SlotKey);

    folder.close(tables::ClassPlan);
    EXPECT_FALSE(folder.isOpen(tables::ClassPlan));
    // The row was appended before the close, so finding it now shows that closing wrote it to the
    // file.
    EXPECT_EQ(folder.table(tables::ClassPlan).recordCount(), 1) << "reopened from the file";

    folder.closeAll();
    EXPECT_FALSE(folder.isOpen(tables::ClassPlan));
    EXPECT_FALSE(folder.isOpen(tables::SlotTable));
}

TEST(ProgramFolderTest, CopySortAndCreateReplaceAnOpenTarget) {
    TempFolder temp;
    ProgramFolder& folder = temp.folder();
    Table& classes = folder.createFromCatalogue(tables::ClassPlan);
    test::appendRows(
        classes,
        {{{fields::ClassCode, "3101"}}, {{fields::ClassCode, "1101"}}, {{fields::ClassCode, "2101"}}});

    // Opened on purpose, so that the copy meets a target in use. The reference is not used again
    // after the copy.
    Table& work = folder.createFromCatalogue(tables::GradeList);
    EXPECT_TRUE(folder.isOpen(tables::GradeList));
    EXPECT_EQ(work.recordCount(), 0);
    folder.copy(classes, tables::GradeList);
    EXPECT_FALSE(folder.isOpen(tables::GradeList)) << "the target was closed before it was replaced";
    EXPECT_EQ(folder.table(tables::GradeList).recordCount(), 3);

    folder.createFromCatalogue(tables::ClassPlanInCodeOrder);
    // The codes were stored as 3101, 1101, 2101 and have to come out ascending, while the source
    // keeps its own order.
    folder.sort(classes, tables::ClassPlanInCodeOrder, {fields::ClassCode});
    EXPECT_FALSE(folder.isOpen(tables::ClassPlanInCodeOrder));
    Table& sorted = folder.table(tables::ClassPlanInCodeOrder);
    ASSERT_EQ(sorted.recordCount(), 3);
    EXPECT_EQ(sorted.text(1, fields::ClassCode), "1101");
    EXPECT_EQ(sorted.text(3, fields::ClassCode), "3101");

    // Since a copy closes and replaces its target, a table can't be its own source; the request
    // has to be refused.
    try {
        folder.copy(folder.table(tables::GradeList), tables::GradeList);
        ADD_FAILURE() << "a table copied onto itself";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.kind(), FailureKind::Other);
    }

    // Takes the place of the copy with three records: the new table is empty, has the fields of
    // the other schema and is already open.
    Table& fresh = folder.create(tables::GradeList, findTableSpec(tables::TeacherListTemplate)->schema);
    EXPECT_EQ(&folder.table(tables::GradeList), &fresh);
    EXPECT_EQ(fresh.recordCount(), 0);
    EXPECT_TRUE(fresh.hasField(fields::TeacherName));

    folder.remove(tables::GradeList);
    EXPECT_FALSE(folder.isOpen(tables::GradeList));
    EXPECT_FALSE(folder.tableExists(tables::GradeList));

    try {
        folder.createFromCatalogue("pc9");
        ADD_FAILURE() << "a table the catalogue does not know";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.kind(), FailureKind::Other);
    }
}

TEST(ProgramFolderTest, RewriteInTagOrderStoresTheTagOrderWithAFittingIndex) {
    TempFolder temp;
    ProgramFolder& folder = temp.folder();
    Table& classes = folder.createFromCatalogue(tables::ClassPlan);
    // Two records share the code 2101, with 甲 stored before 乙, to show that equal keys keep their
    // stored order.
    test::appendRows(classes, {{{fields::ClassCode, "2101"}, {fields::ClassName, "甲"}},
                               {{fields::ClassCode, "1101"}},
                               {{fields::ClassCode, "2101"}, {fields::ClassName, "乙"}}});
    // order() without a tag lists the records as stored. Code and name are joined so that the two
    // classes 2101 can be told apart.
    const auto storedKeys = [](const Table& table) {
        std::vector<std::string> keys;
        for (int record : table.order())
            keys.push_back(utf8FromGbk(
                trimRight(table.text(record, fields::ClassCode) + table.text(record, fields::ClassName))));
        return keys;
    };
    const std::vector<std::string> expected = {"1101", "2101甲", "2101乙"};

    Table& rewritten = folder.rewriteInTagOrder(tables::ClassPlan, fields::ClassCode);
    EXPECT_EQ(storedKeys(rewritten), expected);
    // Stored order and tag order now agree, and a seek for the duplicate key 2101 finds the first
    // of its two records, number 2.
    EXPECT_EQ(rewritten.order(fields::ClassCode), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(rewritten.seek(fields::ClassCode, "2101"), 2);
    // No sorted copy of the class plan may remain in the folder under its own name.
    EXPECT_FALSE(folder.tableExists(tables::ClassPlanInCodeOrder));
    folder.closeAll();
    EXPECT_EQ(storedKeys(folder.table(tables::ClassPlan)), expected) << "the file holds the new order";
}

// A table whose file lacks a field the program reads, be it any field of a permanent table or the field an
// index tag of any table is built on, is a damaged file as it is opened, whichever field it is.
TEST(ProgramFolderTest, ATableWithoutAFieldItsReadersNeedIsADamagedFile) {
    // The catalogue's list is copied and the specification shared by the course teacher lists is
    // added under one of their names, k01.
    std::vector<TableSpec> specs = tableCatalogue();
    specs.push_back(courseTeacherListSpec());
    specs.back().name = "k01";
    for (const TableSpec& spec : specs) {
        // A set, so that a field which is both indexed and part of a permanent table is tried only
        // once.
        std::set<std::string> needed;
        for (const IndexTag& tag : spec.schema.tags)
            needed.insert(tag.field);
        if (spec.permanent)
            for (const FieldDef& field : spec.schema.fields)
                needed.insert(field.name);
        for (const std::string& missing : needed) {
            SCOPED_TRACE(spec.name + " without " + missing);
            // A new folder for each missing field, so no table from the round before is open or on
            // the disk.
            TempFolder temp;
            TableSchema damaged;
            for (const FieldDef& field : spec.schema.fields)
                if (field.name != missing)
                    damaged.fields.push_back(field);
            // Leaving out the only field of a table would give a schema without fields, so a
            // filler field takes its place and the file is still a table.
            if (damaged.fields.empty())
                damaged.fields.push_back(textField("备注", 4));
            // Written directly with Table::create, past the folder, so that the call below has to
            // open the file and compare it with the catalogue.
            Table::create(temp.folder().tablePath(spec.name), damaged);
            try {
                temp.folder().table(spec.name);
                ADD_FAILURE() << "opened";
            } catch (const Failure& failure) {
                EXPECT_EQ(failure.kind(), FailureKind::DamagedFile) << failure.what();
            }
        }
    }
}

} // namespace
} // namespace tavrin
