// Initialisation, generation and the improvement rewrite several tables; a process killed before any one of
// its changes to a file leaves, once the next start-up has recovered the folder, every table as before the
// function or every one as after it: never a timetable without its teacher timetables, never an empty slot
// table, never class timetables whose slot records hold the lessons of before.
#include "construction/generation.h"
#include "construction/initialisation.h"
#include "construction/random_source.h"
#include "construction/timetable_improvement.h"
#include "data/program_folder.h"
#include "data/table_set_commit.h"
#include "initialisation_fixture.h"
#include "tests/support/crash_points.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavrin::test {
namespace {

constexpr std::uint64_t Seed = 11;

void initialise(ProgramFolder& folder) {
    RandomSource random(Seed);
    ASSERT_EQ(initialiseTimetable(folder, random, [] { return true; }).kind,
              InitialisationOutcome::Kind::Done);
}

struct CrashCase {
    const char* name;
    std::function<void(ProgramFolder&)> prepare;
    std::function<void(ProgramFolder&)> work;
};

const std::vector<CrashCase>& crashCases() {
    static const std::vector<CrashCase> cases = {
        {"initialisation over a generated timetable",
         [](ProgramFolder& folder) {
             writeSmallSchool(folder, 4);
             writePreviousTimetable(folder);
             initialise(folder);
             ASSERT_TRUE(generateTimetables(folder));
         },
         [](ProgramFolder& folder) { initialise(folder); }},
        {"generation that places every lesson",
         [](ProgramFolder& folder) {
             writeSmallSchool(folder, 4);
             initialise(folder);
         },
         [](ProgramFolder& folder) { ASSERT_TRUE(generateTimetables(folder)); }},
        {"generation that fails",
         [](ProgramFolder& folder) {
             writeSmallSchool(folder, 9); // 王 would teach 27 periods in weeks of 23
             initialise(folder);
         },
         [](ProgramFolder& folder) { ASSERT_FALSE(generateTimetables(folder)); }},
        {"improvement that rearranges the lessons",
         [](ProgramFolder& folder) {
             writeSmallSchool(folder, 4);
             initialise(folder);
             ASSERT_TRUE(generateTimetables(folder));
         },
         [](ProgramFolder& folder) { ASSERT_TRUE(improveTimetable(folder).changed); }},
    };
    return cases;
}

std::unique_ptr<TempFolder> preparedFolder(const CrashCase& crashCase) {
    auto temp = TempFolder::withPermanentTables();
    crashCase.prepare(temp->folder());
    temp->folder().closeAll();
    return temp;
}

TEST(CrashTest, AFunctionKilledAtAnyMomentLeavesItsTablesBeforeOrAfterAsAWhole) {
    for (const CrashCase& crashCase : crashCases()) {
        SCOPED_TRACE(crashCase.name);
        std::string after;
        {
            auto temp = preparedFolder(crashCase);
            crashCase.work(temp->folder());
            temp->folder().closeAll();
            after = snapshotOfFolder(temp->path());
        }
        int before = 0;
        int finished = 0;
        for (int operation = 0;; ++operation) {
            SCOPED_TRACE("killed at operation " + std::to_string(operation));
            auto temp = preparedFolder(crashCase);
            const std::string snapshotBefore = snapshotOfFolder(temp->path());
            const QString dir = temp->path();
            const bool killed = killedAtOperation(operation, [&] {
                ProgramFolder folder(dir);
                crashCase.work(folder);
                folder.closeAll();
            });
            recoverInterruptedCommit(dir);
            const std::string recovered = snapshotOfFolder(dir);
            if (recovered == snapshotBefore)
                ++before;
            else if (recovered == after)
                ++finished;
            else
                ADD_FAILURE() << "neither before nor after:\n" << recovered;
            if (!killed)
                break;
            ASSERT_LT(operation, 2000) << "the function never finished";
        }
        EXPECT_GT(before, 5);
        EXPECT_GT(finished, 1);
    }
}

} // namespace
} // namespace tavrin::test
