// A swap and a teacher replacement each change several tables; killed at any moment, the folder holds,
// once the next start-up has recovered, every one of those tables as before or every one as after.
#include "adjust/teacher_replacement.h"
#include "adjust/timetable_swap.h"
#include "data/table_names.h"
#include "tests/adjust/timetable_fixture.h"
#include "tests/construction/initialisation_fixture.h"
#include "tests/support/crash_points.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavrin::test {
namespace {

// 王芳 teaches 语文 in 初一(1)班 at slot 1; slot 4 is free.
std::unique_ptr<TempFolder> preparedFolder() {
    auto temp = TempFolder::withPermanentTables();
    ProgramFolder& folder = temp->folder();
    appendRows(folder.table(tables::TeacherRegister),
               {{{fields::TeacherNumber, "1"}, {fields::TeacherName, "王芳"}}});
    appendRows(folder.table(tables::PeriodPlan), {planRow("2101", "初一(1)班", 1, {{"k02", 1, "王芳"}})});
    addClassTimetable(folder, "2101", "初一(1)班", {{1, {"语文", "王芳"}}});
    addTeacherTimetable(folder, "王芳", {{1, {"语文", "2101"}}});
    folder.closeAll();
    return temp;
}

void replaceByZhangHua(ProgramFolder& folder) {
    replaceTeacher(folder, checkNewTeacherName(folder, 1, gbk("张华")), 1);
}

TEST(AdjustmentCrashTest, AKilledSwapOrReplacementLeavesItsTablesAllBeforeOrAllAfter) {
    const struct {
        const char* what;
        std::function<void(ProgramFolder&)> work;
    } cases[] = {
        {"swap", [](ProgramFolder& folder) { swapInTimetables(folder, 1, 1, 4); }},
        {"replacement", replaceByZhangHua},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        const KillOutcomes outcomes = killAtEveryOperation(preparedFolder, each.work);
        EXPECT_GT(outcomes.before, 2);
        EXPECT_GT(outcomes.after, 0);
    }
}

} // namespace
} // namespace tavrin::test
