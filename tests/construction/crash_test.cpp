// Initialisation, fixing lessons and generation rewrite several tables; a process killed before any one of
// its changes to a file, or at any moment, leaves, once the next start-up has recovered the folder, every
// table as before the function or every one as after it: never a timetable without its teacher timetables,
// never an empty slot table, never a pin whose period is still counted, never the kept lessons gone.
#include "construction/fixed_lesson_courses.h"
#include "construction/fixed_lessons.h"
#include "construction/generation.h"
#include "construction/initialisation.h"
#include "construction/kept_fixed_lessons.h"
#include "construction/random_source.h"
#include "data/gbk_text.h"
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

// One confirmation for the whole school: 外语 in slots 8 to 13 uses up every class's periods of it, and
// 数学 in slot 14 goes to one class only, as 王 teaches it in all three. The lesson kept before in slot 5
// of 2101 stays kept.
void fixLessons(ProgramFolder& folder) {
    FixedLessonCells cells;
    for (std::size_t slot = 7; slot < 13; ++slot)
        cells[slot] = gbk("外语");
    cells[13] = gbk("数学");
    ASSERT_EQ(pinFixedLessons(folder, {FixedLessonRange::Kind::WholeSchool, {}}, cells).pinned, 19);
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
        {"building the course list of the fixed-lessons screen",
         [](ProgramFolder& folder) {
             writeSmallSchool(folder, 4);
             initialise(folder);
         },
         [](ProgramFolder& folder) {
             ASSERT_EQ(buildFixedLessonCourses(folder, {FixedLessonRange::Kind::WholeSchool, {}}).size(), 3u);
         }},
        {"fixing lessons, a course's last period among them",
         [](ProgramFolder& folder) {
             writeSmallSchool(folder, 4);
             initialise(folder);
         },
         &fixLessons},
        {"keeping the fixed lessons as the screen closes, with lessons kept before",
         [](ProgramFolder& folder) {
             writeSmallSchool(folder, 4);
             writePreviousTimetable(folder);
             RandomSource random(Seed);
             ASSERT_EQ(initialiseTimetable(folder, random, [] { return false; }).kind,
                       InitialisationOutcome::Kind::Done);
             fixLessons(folder);
         },
         &keepFixedLessons},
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

TEST(CrashTest, AFunctionKilledAtRandomMomentsLeavesItsTablesBeforeOrAfterAsAWhole) {
    for (const CrashCase& crashCase : crashCases()) {
        SCOPED_TRACE(crashCase.name);
        killAtRandomMoments([&] { return preparedFolder(crashCase); }, crashCase.work, 25, Seed);
    }
}

} // namespace
} // namespace tavrin::test
