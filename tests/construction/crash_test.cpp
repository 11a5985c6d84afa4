// Initialisation, fixing lessons, generation and the improvement rewrite several tables; a process killed
// before any one of its changes to a file, or at any moment, leaves, once the next start-up has recovered the
// folder, every table as before the function or every one as after it: never a timetable without its teacher
// timetables, never an empty slot table, never a pin whose period is still counted, never the kept lessons
// gone, never class timetables whose slot records hold the lessons of before.
#include "construction/fixed_lesson_courses.h"
#include "construction/fixed_lessons.h"
#include "construction/generation.h"
#include "construction/initialisation.h"
#include "construction/kept_fixed_lessons.h"
#include "construction/random_source.h"
#include "construction/timetable_improvement.h"
#include "data/program_folder.h"
#include "dbf/gbk_text.h"
#include "dbf/table_set_commit.h"
#include "initialisation_fixture.h"
#include "tests/support/crash_points.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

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
    const char* id; // the test's name
    const char* name;
    std::function<void(ProgramFolder&)> prepare;
    std::function<void(ProgramFolder&)> work;
};

const std::vector<CrashCase>& crashCases() {
    static const std::vector<CrashCase> cases = {
        {"InitialisationOverAGeneratedTimetable", "initialisation over a generated timetable",
         [](ProgramFolder& folder) {
             writeSmallSchool(folder, 4);
             writePreviousTimetable(folder);
             initialise(folder);
             ASSERT_TRUE(generateTimetables(folder));
         },
         [](ProgramFolder& folder) { initialise(folder); }},
        {"FixedLessonsCourseList", "building the course list of the fixed-lessons screen",
         [](ProgramFolder& folder) {
             writeSmallSchool(folder, 4);
             initialise(folder);
         },
         [](ProgramFolder& folder) {
             ASSERT_EQ(buildFixedLessonCourses(folder, {FixedLessonRange::Kind::WholeSchool, {}}).size(), 3u);
         }},
        {"FixingLessons", "fixing lessons, a course's last period among them",
         [](ProgramFolder& folder) {
             writeSmallSchool(folder, 4);
             initialise(folder);
         },
         &fixLessons},
        {"KeepingFixedLessons", "keeping the fixed lessons as the screen closes, with lessons kept before",
         [](ProgramFolder& folder) {
             writeSmallSchool(folder, 4);
             writePreviousTimetable(folder);
             RandomSource random(Seed);
             ASSERT_EQ(initialiseTimetable(folder, random, [] { return false; }).kind,
                       InitialisationOutcome::Kind::Done);
             fixLessons(folder);
         },
         &keepFixedLessons},
        {"GenerationThatPlacesEveryLesson", "generation that places every lesson",
         [](ProgramFolder& folder) {
             writeSmallSchool(folder, 4);
             initialise(folder);
         },
         [](ProgramFolder& folder) { ASSERT_TRUE(generateTimetables(folder)); }},
        {"GenerationThatFails", "generation that fails",
         [](ProgramFolder& folder) {
             writeSmallSchool(folder, 9); // 王 would teach 27 periods in weeks of 23
             initialise(folder);
         },
         [](ProgramFolder& folder) { ASSERT_FALSE(generateTimetables(folder)); }},
        {"ImprovementThatRearrangesTheLessons", "the improvement that rearranges the lessons",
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

// Test lists and failure reports name the function rather than dumping the case's bytes.
void PrintTo(const CrashCase& crashCase, std::ostream* out) {
    *out << crashCase.name;
}

// One test per function, so that each has the time of a test of its own.
class CrashTest : public ::testing::TestWithParam<CrashCase> {};

TEST_P(CrashTest, KilledAtAnyChangeToAFileItLeavesItsTablesBeforeOrAfterAsAWhole) {
    const KillOutcomes outcomes =
        killAtEveryOperation([&] { return preparedFolder(GetParam()); }, GetParam().work);
    EXPECT_GT(outcomes.before, 5);
    EXPECT_GT(outcomes.after, 1);
}

TEST_P(CrashTest, KilledAtRandomMomentsItLeavesItsTablesBeforeOrAfterAsAWhole) {
    killAtRandomMoments([&] { return preparedFolder(GetParam()); }, GetParam().work, 25, Seed);
}

INSTANTIATE_TEST_SUITE_P(EveryFunction, CrashTest, ::testing::ValuesIn(crashCases()),
                         [](const auto& info) { return std::string(info.param.id); });

} // namespace
} // namespace tavrin::test
