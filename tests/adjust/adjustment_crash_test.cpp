// A swap and a teacher replacement each change several tables; killed at any moment, the folder holds,
// once the next start-up has recovered, every one of those tables as before or every one as after.
#include "adjust/teacher_replacement.h"
#include "adjust/timetable_swap.h"
#include "tests/adjust/timetable_fixture.h"
#include "tests/construction/initialisation_fixture.h"
#include "tests/support/crash_points.h"

#include "data/table_set_commit.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavrin::test {
namespace {

// 王芳 teaches 语文 in 初一(1)班 at slot 1; slot 4 is free.
std::unique_ptr<TempFolder> preparedFolder() {
    auto temp = TempFolder::withPermanentTables();
    ProgramFolder& folder = temp->folder();
    appendRows(folder.table("pj"), {{{"编号", "1"}, {"姓名", "王芳"}}});
    appendRows(folder.table("pckb1"), {planRow("2101", "初一(1)班", 1, {{"k02", 1, "王芳"}})});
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
        const std::string after = [&] {
            auto temp = preparedFolder();
            each.work(temp->folder());
            temp->folder().closeAll();
            return snapshotOfFolder(temp->path());
        }();
        int killedBefore = 0;
        int killedAfter = 0;
        for (int operation = 0;; ++operation) {
            SCOPED_TRACE("killed at operation " + std::to_string(operation));
            auto temp = preparedFolder();
            const QString dir = temp->path();
            const std::string before = snapshotOfFolder(dir);
            ASSERT_NE(before, after);
            const bool killed = killedAtOperation(operation, [&] {
                ProgramFolder folder(dir);
                each.work(folder);
            });
            recoverInterruptedCommit(dir);
            const std::string recovered = snapshotOfFolder(dir);
            if (recovered == before)
                ++killedBefore;
            else if (recovered == after)
                ++killedAfter;
            else
                ADD_FAILURE() << "neither before nor after:\n" << recovered;
            if (!killed)
                break;
            ASSERT_LT(operation, 1000) << "the work never finished";
        }
        EXPECT_GT(killedBefore, 2);
        EXPECT_GT(killedAfter, 0);
    }
}

} // namespace
} // namespace tavrin::test
