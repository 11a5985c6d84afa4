#include "plan/period_plan.h"

#include "tests/support/temp_folder.h"

#include "data/program_folder.h"
#include "data/table_names.h"
#include "dbf/table.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// Forty courses of 9 periods add up to 360, which the two digits of the total cannot hold: the total stays
// at 99 (above a week's 49 slots, so initialisation still refuses the class) instead of failing the write.
TEST(PeriodPlanTest, TotalBeyondItsTwoDigitsStaysAtTheLargest) {
    auto temp = test::TempFolder::withPermanentTables();
    Table& table = temp->folder().table(tables::PeriodPlan);
    test::appendRows(table, {{{fields::ClassCode, "2101"}}});
    PeriodPlan plan(table);
    for (std::size_t course = 0; course < plan.courseCount(); ++course)
        plan.leavePeriods(course, 9);
    EXPECT_EQ(plan.total(), 99);
    plan.enterTotal(120);
    EXPECT_EQ(plan.total(), 99);
    plan.leavePeriods(0, 0);
    EXPECT_EQ(plan.total(), 99);
    for (std::size_t course = 0; course < 30; ++course)
        plan.leavePeriods(course, 0);
    EXPECT_EQ(plan.total(), 90);
    temp->folder().closeAll();
    EXPECT_EQ(temp->folder().table(tables::PeriodPlan).record(1).integer(fields::WeeklyTotal), 90);
}

} // namespace
} // namespace tavrin
