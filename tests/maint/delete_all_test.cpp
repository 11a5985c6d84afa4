/*
 * Tests what deleteAllData() empties and what it leaves, and how the kept fixed lessons affect the
 * next timetable initialisation. tablesEmptiedByDeleteAll() names the tables to check, while the
 * kept ones are listed by hand and compared through dumps taken beforehand.
 */
#include "maint/delete_all.h"

#include "construction/initialisation.h"
#include "construction/random_source.h"

#include "data/table_names.h"
#include "tests/maint/maint_fixture.h"
#include "tests/support/folder_fixture.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using test::dumpTables;

class DeleteAllTest : public test::FolderFixture {};

TEST_F(DeleteAllTest, EmptiesTheNineTablesKeepingTheirFieldsAndLeavesTheRest) {
    test::writeSchool(folder, 3, 0);
    // Puts a record in this table and in k02 below, so that emptying one and keeping the other can
    // be told apart from having had no data.
    test::appendRows(folder.table(tables::BusyList), {{{fields::BusySlot, "07"}}});
    test::appendRows(folder.createFromCatalogue("k02"), {{{fields::TeacherName, "王芳"}}});
    const std::vector<std::string> kept = {tables::CourseCatalogue, tables::KeptFixedLessons,
                                           tables::HelpTexts, "k02", tables::VenueQueryResult};
    const auto keptBefore = dumpTables(folder, kept);
    std::map<std::string, std::vector<std::string>> fieldsBefore;
    // Field names are noted before the deletion, since a table recreated with other fields would
    // also count zero records.
    for (const std::string& name : tablesEmptiedByDeleteAll())
        fieldsBefore[name] = test::dumpTable(folder.table(name)).fieldNames;

    deleteAllData(folder);

    for (const std::string& name : tablesEmptiedByDeleteAll()) {
        Table& table = folder.table(name);
        EXPECT_EQ(table.recordCount(), 0) << name;
        EXPECT_EQ(test::dumpTable(table).fieldNames, fieldsBefore[name]) << name;
    }
    EXPECT_EQ(dumpTables(folder, kept), keptBefore);
}

TEST_F(DeleteAllTest, TheNextInitialisationStillAsksAboutTheKeptFixedLessons) {
    test::writeSchool(folder, 2, 0);
    deleteAllData(folder);
    // The new school's plan.
    std::vector<std::string> plan = {"2101", gbk("初一(1)班")};
    for (int course = 1; course <= 40; ++course) {
        plan.push_back(course == 2 ? "3" : "0");
        plan.push_back(course == 2 ? gbk("周明") : "");
    }
    plan.push_back("3");
    folder.table(tables::PeriodPlan).appendRows({plan});
    folder.closeAll();
    int asked = 0;
    RandomSource random(7);

    // The callback is the question about the kept lessons; it counts its calls and answers no.
    initialiseTimetable(folder, random, [&] {
        ++asked;
        return false;
    });

    EXPECT_EQ(asked, 1);
    // The record survived the deletion, and answering no does not remove it either.
    EXPECT_EQ(folder.table(tables::KeptFixedLessons).recordCount(), 1);
}

} // namespace
} // namespace tavrin
