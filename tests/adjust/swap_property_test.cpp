#include "adjust/adjustment_session.h"
#include "construction/generation.h"
#include "construction/initialisation.h"
#include "construction/random_source.h"
#include "tests/adjust/timetable_fixture.h"
#include "tests/construction/initialisation_fixture.h"

#include "data/table_names.h"
#include "data/week_grid.h"
#include "dbf/gbk_text.h"
#include "dbf/table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

namespace tavrin::test {
namespace {

// A random school that the generator places: main courses with a teacher for one, two or three classes,
// minor courses with one teacher for every class (the teachers a swap most often runs into), a class
// meeting without teacher here and there, and some free slots in every class.
std::vector<FixtureRow> randomPlan(std::mt19937& random) {
    const auto between = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const std::vector<RandomCourse> courses{{"k02", 5, 7, 1}, {"k03", 4, 6, 2}, {"k04", 3, 5, 3},
                                            {"k05", 1, 2, 0}, {"k10", 1, 3, 0}, {"k11", 1, 2, 2},
                                            {"k39", 0, 1, -1}};
    std::vector<FixtureRow> plan;
    const int classCount = between(2, 6);
    for (int c = 0; c < classCount; ++c) {
        const std::vector<PlanCourse> planned = randomPlannedCourses(courses, c, between);
        const int sum = periodsOf(planned);
        const std::string code = "21" + twoDigits(c + 1);
        plan.push_back(planRow(code, "初一(" + std::to_string(c + 1) + ")班",
                               std::min(SlotsPerWeek, sum + between(0, 6)), planned));
    }
    return plan;
}

// Each class's cells, sorted: a swap only ever moves cells within one class.
std::map<std::string, std::vector<std::string>> cellsOfEachClass(ProgramFolder& folder) {
    std::map<std::string, std::vector<std::string>> cells;
    const Table& classes = folder.table(tables::ClassTimetables);
    for (int number = 1; number <= classes.recordCount(); ++number) {
        std::vector<std::string>& ofClass = cells[classes.text(number, fields::ClassCode)];
        for (int slot = 1; slot <= SlotsPerWeek; ++slot)
            ofClass.push_back(classes.text(number, slotFieldName(slot)));
        std::sort(ofClass.begin(), ofClass.end());
    }
    return cells;
}

// The class and the teacher timetables show the same lessons read from either side, and no teacher
// stands in two classes in one slot.
void expectTimetablesAgree(ProgramFolder& folder) {
    const Table& classes = folder.table(tables::ClassTimetables);
    const Table& teachers = folder.table(tables::TeacherTimetables);
    std::map<std::string, int> recordOfTeacher;
    for (int number = 1; number <= teachers.recordCount(); ++number)
        recordOfTeacher.emplace(std::string(trimRight(teachers.text(number, fields::TeacherName))), number);
    std::map<std::string, int> recordOfClass;
    for (int number = 1; number <= classes.recordCount(); ++number)
        recordOfClass.emplace(classes.text(number, fields::ClassCode), number);

    std::set<std::pair<std::string, int>> teacherInSlot;
    for (int number = 1; number <= classes.recordCount(); ++number)
        for (int slot = 1; slot <= SlotsPerWeek; ++slot) {
            const std::string cell = classes.text(number, slotFieldName(slot));
            const std::string teacher = teacherOfClassCell(cell);
            if (teacher.empty())
                continue;
            EXPECT_TRUE(teacherInSlot.insert({teacher, slot}).second)
                << utf8FromGbk(teacher) << " in two classes at slot " << slot;
            ASSERT_TRUE(recordOfTeacher.count(teacher)) << utf8FromGbk(teacher);
            EXPECT_EQ(teachers.text(recordOfTeacher[teacher], slotFieldName(slot)),
                      teacherCell(courseOfClassCell(cell), classes.text(number, fields::ClassCode)))
                << utf8FromGbk(teacher) << " at slot " << slot;
        }
    for (int number = 1; number <= teachers.recordCount(); ++number)
        for (int slot = 1; slot <= SlotsPerWeek; ++slot) {
            const std::string entry = teachers.text(number, slotFieldName(slot));
            if (isBlank(entry))
                continue;
            const auto classRecord = recordOfClass.find(classOfTeacherCell(entry));
            ASSERT_NE(classRecord, recordOfClass.end()) << utf8FromGbk(entry);
            EXPECT_EQ(
                classes.text(classRecord->second, slotFieldName(slot)),
                classCell(courseOfClassCell(entry), trimRight(teachers.text(number, fields::TeacherName))))
                << utf8FromGbk(teachers.text(number, fields::TeacherName)) << " at slot " << slot;
        }
}

// Random clicks on generated schools: selections and targets anywhere in the week, moves between classes,
// right clicks without selection. After every click the tables on disk must still agree.
TEST(SwapPropertyTest, AfterEveryClickBothTimetablesAgreeAndNoTeacherIsInTwoClasses) {
    constexpr unsigned Schools = 25;
    constexpr int Clicks = 120;
    std::map<AdjustmentSession::SwapClick, int> outcomes;
    int generated = 0;
    for (unsigned seed = 1; seed <= Schools; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        const auto temp = TempFolder::withPermanentTables();
        ProgramFolder& folder = temp->folder();
        const std::vector<FixtureRow> plan = randomPlan(random);
        appendRows(folder.table(tables::PeriodPlan), plan);
        for (const FixtureRow& row : plan)
            appendRows(folder.table(tables::ClassPlan), {{row[0], row[1]}});
        RandomSource placement(seed);
        ASSERT_EQ(initialiseTimetable(folder, placement, [] { return false; }).kind,
                  InitialisationOutcome::Kind::Done);
        if (!generateTimetables(folder))
            continue;
        ++generated;
        folder.closeAll();
        expectTimetablesAgree(folder);
        const auto cellsBefore = cellsOfEachClass(folder);

        AdjustmentSession session(folder);
        // Mostly a cell that holds a lesson, where clashes are; now and then any cell of the week.
        const auto slot = [&] {
            std::vector<int> lessons;
            const WeekCells cells = session.classCells();
            for (int each = 1; each <= SlotsPerWeek; ++each)
                if (!isBlank(cells[static_cast<std::size_t>(each)]))
                    lessons.push_back(each);
            if (lessons.empty() || std::uniform_int_distribution<int>(0, 4)(random) == 0)
                return std::uniform_int_distribution<int>(1, SlotsPerWeek)(random);
            return lessons[std::uniform_int_distribution<std::size_t>(0, lessons.size() - 1)(random)];
        };
        for (int click = 0; click < Clicks; ++click) {
            SCOPED_TRACE(click);
            switch (std::uniform_int_distribution<int>(0, 9)(random)) {
            case 0:
                session.next();
                break;
            case 1:
                session.previous();
                break;
            case 2:
            case 3:
            case 4:
            case 5:
                session.select(slot());
                break;
            default:
                ++outcomes[session.swapWith(slot())];
                break;
            }
            folder.closeAll(); // what follows reads the files
            expectTimetablesAgree(folder);
            EXPECT_EQ(cellsOfEachClass(folder), cellsBefore);
            if (::testing::Test::HasFailure())
                return;
        }
    }
    // The run means nothing unless the generator placed most schools and the clicks met every outcome.
    EXPECT_GE(generated, static_cast<int>(Schools) * 2 / 3);
    EXPECT_GT(outcomes[AdjustmentSession::SwapClick::Accepted], 200);
    EXPECT_GT(outcomes[AdjustmentSession::SwapClick::Refused], 40);
    EXPECT_GT(outcomes[AdjustmentSession::SwapClick::NoSelection], 10);
}

} // namespace
} // namespace tavrin::test
