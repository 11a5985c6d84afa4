/*
 * Renames teachers in a small school and checks that the new name reaches the register, the period
 * plan, the class timetables and the teacher timetables, and that a refused name leaves all four
 * files as they were. A rename takes two steps: checkNewTeacherName judges the typed text for a
 * register record, and replaceTeacher writes the outcome for that same record. The reading helpers
 * close the folder first, so the expectations meet what was stored. The expected lists are
 * positional and depend on the row order in SetUp.
 */
#include "adjust/teacher_replacement.h"
#include "data/catalogue.h"
#include "data/table_names.h"
#include "tests/adjust/timetable_fixture.h"
#include "tests/construction/initialisation_fixture.h"
#include "tests/support/folder_fixture.h"

#include <gtest/gtest.h>

namespace tavrin::test {
namespace {

using Refusal = NewTeacherName::Refusal;

// Register: 王芳 (record 1), 王芳芳 (2), 李明 (3, teaches no course), a record without name (4).
// 王芳 teaches 语文 in 2101 and 作文 in 2102; 王芳芳 teaches 数学 in 2101; 2101 has a class meeting
// without teacher. 司马相如 has an old timetable but no register record.
class TeacherReplacementTest : public FolderFixture {
  protected:
    void SetUp() override {
        appendRows(folder.table(tables::TeacherRegister),
                   {{{fields::TeacherNumber, "1"}, {fields::TeacherName, "王芳"}},
                    {{fields::TeacherNumber, "2"}, {fields::TeacherName, "王芳芳"}},
                    {{fields::TeacherNumber, "3"}, {fields::TeacherName, "李明"}},
                    {{fields::TeacherNumber, "4"}}});
        appendRows(
            folder.table(tables::PeriodPlan),
            {planRow("2101", "初一(1)班", 6, {{"k02", 2, "王芳"}, {"k03", 1, "王芳芳"}, {"k39", 1, ""}}),
             planRow("2102", "初一(2)班", 2, {{"k20", 2, "王芳"}})});
        addClassTimetable(
            folder, "2101", "初一(1)班",
            {{1, {"语文", "王芳"}}, {8, {"语文", "王芳"}}, {2, {"数学", "王芳芳"}}, {3, {"班会", ""}}});
        addClassTimetable(folder, "2102", "初一(2)班", {{2, {"作文", "王芳"}}, {49, {"作文", "王芳"}}});
        // The nameless timetable comes first, so 王芳 is record 2 here, index 1 in timetableNames,
        // but record 1 of the register.
        addTeacherTimetable(folder, "", {});
        addTeacherTimetable(
            folder, "王芳",
            {{1, {"语文", "2101"}}, {2, {"作文", "2102"}}, {8, {"语文", "2101"}}, {49, {"作文", "2102"}}});
        addTeacherTimetable(folder, "王芳芳", {{2, {"数学", "2101"}}});
        addTeacherTimetable(folder, "司马相如", {});
        folder.closeAll();
    }

    std::vector<std::string> registerNames() {
        folder.closeAll();
        std::vector<std::string> names;
        const Table& teachers = folder.table(tables::TeacherRegister);
        for (int number = 1; number <= teachers.recordCount(); ++number)
            names.push_back(fieldText(teachers, number, fields::TeacherName));
        return names;
    }

    // Gives five entries for each class in the order of the course list below, blank where the
    // class has no teacher for the course. The teacher of k20 in 2102 is therefore entry 5 + 3 =
    // 8.
    std::vector<std::string> planTeachers() {
        folder.closeAll();
        std::vector<std::string> teachers;
        const Table& plan = folder.table(tables::PeriodPlan);
        for (int number = 1; number <= plan.recordCount(); ++number)
            for (const char* course : {"k02", "k03", "k39", "k20", "k01"})
                teachers.push_back(fieldText(plan, number, courseTeacherField(course)));
        return teachers;
    }

    std::vector<std::string> timetableNames() {
        folder.closeAll();
        std::vector<std::string> names;
        const Table& timetables = folder.table(tables::TeacherTimetables);
        for (int number = 1; number <= timetables.recordCount(); ++number)
            names.push_back(fieldText(timetables, number, fields::TeacherName));
        return names;
    }

    // Takes both steps for one record. A refusal ends only this helper: replaceTeacher is not
    // called, the test is marked failed, and its remaining lines still run.
    void replace(int record, const std::string& typed) {
        const NewTeacherName name = checkNewTeacherName(folder, record, gbk(typed));
        ASSERT_EQ(name.refusal, Refusal::None);
        replaceTeacher(folder, name, record);
    }
};

TEST_F(TeacherReplacementTest, TheNewNameStandsWhereverTheOldOneStoodAndOnlyThere) {
    // Teacher timetable cells hold a course and a class but no teacher, so this list must be the
    // same after the rename.
    const std::vector<std::string> teacherLessons = allLessons(folder, tables::TeacherTimetables);
    replace(1, "张华");

    EXPECT_EQ(registerNames(), (std::vector<std::string>{"张华", "王芳芳", "李明", ""}));
    // Entries 0 and 8 belonged to 王芳. 王芳芳 in entry 1 begins with the same four bytes, so a match
    // on the beginning of a name would fail here.
    EXPECT_EQ(planTeachers(),
              (std::vector<std::string>{"张华", "王芳芳", "", "", "", "", "", "", "张华", ""}));
    EXPECT_EQ(allLessons(folder, tables::ClassTimetables),
              (std::vector<std::string>{"1:1=语文/张华", "1:2=数学/王芳芳", "1:3=班会/", "1:8=语文/张华",
                                        "2:2=作文/张华", "2:49=作文/张华"}));
    EXPECT_EQ(timetableNames(), (std::vector<std::string>{"", "张华", "王芳芳", "司马相如"}));
    EXPECT_EQ(allLessons(folder, tables::TeacherTimetables), teacherLessons)
        << "every entry stays in its slot";
}

// 李明 has no timetable record either, and the rename must not add one: the timetable names stay at
// four.
TEST_F(TeacherReplacementTest, ATeacherWithoutLessonsChangesOnlyInTheRegister) {
    const std::vector<std::string> plan = planTeachers();
    const std::vector<std::string> lessons = allLessons(folder, tables::ClassTimetables);
    replace(3, "李明华");
    EXPECT_EQ(registerNames(), (std::vector<std::string>{"王芳", "王芳芳", "李明华", ""}));
    EXPECT_EQ(planTeachers(), plan);
    EXPECT_EQ(allLessons(folder, tables::ClassTimetables), lessons);
    EXPECT_EQ(timetableNames(), (std::vector<std::string>{"", "王芳", "王芳芳", "司马相如"}));
}

// A blank name is what every lesson without teacher and every empty cell holds; none of them belongs to
// the register record without name.
TEST_F(TeacherReplacementTest, NamingTheRecordWithoutNameTouchesNoLesson) {
    const std::vector<std::string> plan = planTeachers();
    const std::vector<std::string> lessons = allLessons(folder, tables::ClassTimetables);
    replace(4, "孙丽");
    EXPECT_EQ(registerNames(), (std::vector<std::string>{"王芳", "王芳芳", "李明", "孙丽"}));
    EXPECT_EQ(planTeachers(), plan);
    EXPECT_EQ(allLessons(folder, tables::ClassTimetables), lessons);
    // The first timetable's name is as blank as the old name of register record 4, yet it must not
    // become 孙丽.
    EXPECT_EQ(timetableNames(), (std::vector<std::string>{"", "王芳", "王芳芳", "司马相如"}));
}

TEST_F(TeacherReplacementTest, ALongNameIsCutAtAWholeCharacterInEveryTable) {
    // Without the outer blanks the name has five characters, ten bytes in GBK; the field takes
    // eight, so the fifth character goes.
    replace(1, "  欧阳明月华 ");
    folder.closeAll();
    EXPECT_EQ(registerNames()[0], "欧阳明月");
    EXPECT_EQ(planTeachers()[0], "欧阳明月");
    EXPECT_EQ(classLesson(folder, 1, 1), "语文/欧阳明月");
    // The raw cell shows the layout: 语文 is padded from four bytes to six, and the cut name fills
    // the eight after it.
    EXPECT_EQ(folder.table(tables::ClassTimetables).text(1, slotFieldName(1)), gbk("语文  欧阳明月"));
    EXPECT_EQ(timetableNames()[1], "欧阳明月");

    // Seven bytes and a character of two: the half that would fit is not kept.
    replace(3, "abc李明华");
    EXPECT_EQ(registerNames()[2], "abc李明");

    // Full-width blanks go at both ends, also the one that the cut leaves at the end.
    replace(3, "\u3000张三丰\u3000华");
    // After the leading blank is gone, the text takes 6 + 2 + 2 = 10 bytes. The cut at eight drops
    // 华 and leaves the inner blank last, so that goes too; the two plain blanks are the field's
    // padding.
    EXPECT_EQ(folder.table(tables::TeacherRegister).text(3, fields::TeacherName), gbk("张三丰") + "  ");
}

// Only the check runs here, so the unchanged files show that judging a name writes nothing. 司马相如
// stands only in the teacher timetables, so the register alone cannot tell whether a name is
// taken.
TEST_F(TeacherReplacementTest, RefusalsChangeNothing) {
    const struct {
        const char* what;
        int record;
        std::string typed;
        Refusal refusal;
    } cases[] = {
        {"no teacher chosen", 0, "张华", Refusal::NothingChosen},
        {"past the register", 5, "张华", Refusal::NothingChosen},
        {"an empty name", 1, "", Refusal::EmptyName},
        {"blanks only", 1, "   ", Refusal::EmptyName},
        {"full-width blanks only", 1, "\u3000 \u3000", Refusal::EmptyName},
        {"the name of another register record", 1, "李明", Refusal::NameTaken},
        {"the name of another register record behind full-width blanks", 1, "\u3000李明\u3000",
         Refusal::NameTaken},
        {"the name of another teacher's timetable", 3, " 司马相如", Refusal::NameTaken},
        {"the name of another teacher's timetable once cut", 3, "司马相如华", Refusal::NameTaken},
        {"the name of the teacher that begins alike", 2, "王芳", Refusal::NameTaken},
    };
    // The bytes are read straight from the files, past the open tables, so the folder is closed
    // before each reading.
    folder.closeAll();
    std::map<std::string, QByteArray> before;
    for (const char* table :
         {tables::TeacherRegister, tables::PeriodPlan, tables::ClassTimetables, tables::TeacherTimetables})
        before[table] = fileBytes(folder.tablePath(table));
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        EXPECT_EQ(checkNewTeacherName(folder, each.record, gbk(each.typed)).refusal, each.refusal);
    }
    folder.closeAll();
    for (const auto& [table, bytes] : before)
        EXPECT_EQ(fileBytes(folder.tablePath(table)), bytes) << table;
}

// The typed name is found in record 1 and in that teacher's own timetable, and neither counts as
// taken.
TEST_F(TeacherReplacementTest, ATeacherMayKeepItsOwnName) {
    const NewTeacherName name = checkNewTeacherName(folder, 1, gbk("王芳"));
    EXPECT_EQ(name.refusal, Refusal::None);
    // The old name comes back as the field holds it, four bytes and four blanks, while the new one
    // has no padding.
    EXPECT_EQ(name.oldName, gbk("王芳    "));
    EXPECT_EQ(name.newName, gbk("王芳"));
}

} // namespace
} // namespace tavrin::test
