/*
 * Swaps lessons through an AdjustmentSession on tables in a scratch folder and judges the result
 * by what those tables hold afterwards. The fixture fills the class, teacher and slot tables, and
 * the tests select a cell of the class on screen, call swapWith on a second slot and compare.
 * Where nothing may change, the comparison is of whole file bytes, so a stray rewrite of another
 * field shows too. The tables are closed before such a comparison, because the session works
 * through the same folder object as the checks.
 */
#include "adjust/adjustment_session.h"
#include "data/table_names.h"
#include "tests/adjust/timetable_fixture.h"
#include "tests/construction/initialisation_fixture.h"
#include "tests/support/folder_fixture.h"

#include <gtest/gtest.h>

namespace tavrin::test {
namespace {

using SwapClick = AdjustmentSession::SwapClick;

// Two classes: 王芳 teaches both (2101 at slot 1, 2102 at slot 2), 李明 teaches 2101 at slot 2, and 2101
// has a class meeting without teacher at slot 3. The slot table holds one record that no swap may touch.
class AdjustmentSessionTest : public FolderFixture {
  protected:
    // Record numbers follow the order of these calls, and the expectations below rely on them:
    // class 2101 is record 1 and 2102 record 2, the blank teacher is 1, 李明 2 and 王芳 3.
    void SetUp() override {
        addClassTimetable(folder, "2101", "初一(1)班",
                          {{1, {"语文", "王芳"}}, {2, {"数学", "李明"}}, {3, {"班会", ""}}});
        addClassTimetable(folder, "2102", "初一(2)班", {{2, {"语文", "王芳"}}});
        addTeacherTimetable(folder, "", {});
        addTeacherTimetable(folder, "李明", {{2, {"数学", "2101"}}});
        addTeacherTimetable(folder, "王芳", {{1, {"语文", "2101"}}, {2, {"语文", "2102"}}});
        appendRows(folder.table(tables::SlotTable), {{{fields::SlotClassCode, "2101"},
                                                      {fields::SlotKey, "210101"},
                                                      {fields::Course, "语文"},
                                                      {fields::SlotTeacher, "王芳"},
                                                      {fields::SlotTaken, "*"}}});
        folder.closeAll();
    }

    // Maps table name to file bytes. It closes the tables first, so it can be called while a
    // session exists, as the tests below do.
    std::map<std::string, QByteArray> files() {
        folder.closeAll();
        std::map<std::string, QByteArray> bytes;
        for (const char* name : {tables::ClassTimetables, tables::TeacherTimetables, tables::SlotTable})
            bytes[name] = fileBytes(folder.tablePath(name));
        return bytes;
    }
};

TEST_F(AdjustmentSessionTest, AnAcceptedSwapIsOnDiskInBothTimetablesAndNowhereElse) {
    const QByteArray slotTable = files()[tables::SlotTable];
    AdjustmentSession session(folder);
    session.select(1);
    EXPECT_EQ(classLessonText(session.selectedCell()), "语文/王芳");
    // Slot 4 of 2101 is empty and 王芳 teaches at slots 1 and 2, so she is free to move there.
    EXPECT_EQ(session.swapWith(4), SwapClick::Accepted);
    EXPECT_EQ(session.selectedSlot(), 0) << "the swap clears the selection";
    folder.closeAll();

    EXPECT_EQ(allLessons(folder, tables::ClassTimetables),
              (std::vector<std::string>{"1:2=数学/李明", "1:3=班会/", "1:4=语文/王芳", "2:2=语文/王芳"}));
    // Her entry for 2101 went from 3:1 to 3:4, while her lesson in 2102 at slot 2 stayed.
    EXPECT_EQ(allLessons(folder, tables::TeacherTimetables),
              (std::vector<std::string>{"2:2=数学/2101", "3:2=语文/2102", "3:4=语文/2101"}));
    EXPECT_EQ(files()[tables::SlotTable], slotTable);
}

TEST_F(AdjustmentSessionTest, ARefusalOrASwapOfACellWithItselfWritesNothing) {
    // In the first row 李明 could take slot 1, but 王芳 would have to stand in 2101 and 2102 at slot
    // 2, so one busy teacher is enough to refuse the swap.
    const struct {
        const char* what;
        int selected;
        int target;
        SwapClick click;
    } cases[] = {
        {"王芳 teaches 2102 at slot 2", 1, 2, SwapClick::Refused},
        {"the same cell", 2, 2, SwapClick::Accepted},
        {"two empty cells", 10, 20, SwapClick::Accepted},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        const auto before = files();
        AdjustmentSession session(folder);
        session.select(each.selected);
        EXPECT_EQ(session.swapWith(each.target), each.click);
        // A refusal clears the selection just as an accepted swap does.
        EXPECT_EQ(session.selectedSlot(), 0);
        EXPECT_EQ(files(), before);
    }
}

TEST_F(AdjustmentSessionTest, ARightClickWithoutSelectionDoesNothing) {
    const auto before = files();
    AdjustmentSession session(folder);
    EXPECT_EQ(session.swapWith(4), SwapClick::NoSelection);
    session.select(3);
    EXPECT_EQ(session.swapWith(4), SwapClick::Accepted);
    EXPECT_EQ(session.swapWith(3), SwapClick::NoSelection) << "a second right click needs a new selection";
    folder.closeAll();
    EXPECT_EQ(classLesson(folder, 1, 4), "班会/");
    // The class meeting has no teacher, so moving it leaves the teacher table as it was, byte for
    // byte.
    EXPECT_EQ(files()[tables::TeacherTimetables], before.at(tables::TeacherTimetables));
}

// The selection is a cell of the class on screen: after a move to another class there is none, so that
// no lesson of one class can be swapped into another.
TEST_F(AdjustmentSessionTest, MovingToAnotherClassClearsTheSelectionStayingDoesNot) {
    AdjustmentSession session(folder);
    ASSERT_EQ(session.classCount(), 2);
    EXPECT_EQ(session.classRecord(), 1);
    EXPECT_EQ(session.classCode(), "2101");

    // The rows run in order on one session, each starting from the class where the row before
    // ended, so they can't be reordered or removed singly.
    const struct {
        const char* what;
        void (AdjustmentSession::*move)();
        int recordAfter;
        bool selectionKept;
    } moves[] = {
        {"back on the first", &AdjustmentSession::previous, 1, true},
        {"to the first while on it", &AdjustmentSession::first, 1, true},
        {"forward", &AdjustmentSession::next, 2, false},
        {"forward on the last", &AdjustmentSession::next, 2, true},
        {"to the last while on it", &AdjustmentSession::last, 2, true},
        {"back", &AdjustmentSession::previous, 1, false},
        {"to the last", &AdjustmentSession::last, 2, false},
        {"to the first", &AdjustmentSession::first, 1, false},
    };
    for (const auto& each : moves) {
        SCOPED_TRACE(each.what);
        // Slot 5 is selected anew for each row, so a 0 afterwards comes from the move itself.
        session.select(5);
        (session.*each.move)();
        EXPECT_EQ(session.classRecord(), each.recordAfter);
        EXPECT_EQ(session.selectedSlot(), each.selectionKept ? 5 : 0);
    }
    // The last row ended on class 1 with its selection gone; this goes on to 2102, where a
    // leftover slot 5 would have pulled the lesson at slot 2 away.
    session.next();
    EXPECT_EQ(session.swapWith(2), SwapClick::NoSelection);
    folder.closeAll();
    EXPECT_EQ(classLesson(folder, 2, 2), "语文/王芳");
    EXPECT_EQ(classLesson(folder, 2, 5), "");
}

} // namespace
} // namespace tavrin::test
