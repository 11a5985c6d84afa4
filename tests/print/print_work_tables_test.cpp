/*
 * Fills the class and teacher tables of a test folder, has the print code derive its work tables
 * from them, and reads those tables back record by record. Stored order differs from class-code
 * order on purpose, so a test can tell which of the two a result follows. The functions under test
 * take and return names as GBK bytes, while `fieldText` results are compared with plain literals.
 * Several selections run one after another on the same folder, which shows that a new one leaves
 * nothing of the last.
 */
#include "print/print_work_tables.h"
#include "tests/print/timetable_fixture.h"
#include "tests/support/folder_fixture.h"

#include "data/table_names.h"
#include "data/week_grid.h"
#include "dbf/gbk_text.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using test::fieldText;

// The class codes a table holds, in stored order.
std::vector<std::string> codesOf(ProgramFolder& folder, std::string_view table) {
    // Record numbers start at 1, so the loop includes `recordCount()`; an empty table gives an
    // empty list.
    const Table& records = folder.table(table);
    std::vector<std::string> codes;
    for (int number = 1; number <= records.recordCount(); ++number)
        codes.push_back(fieldText(records, number, fields::ClassCode));
    return codes;
}

// Two primary grades, one junior, one senior; stored out of class-code order.
class PrintWorkTablesTest : public test::FolderFixture {
  protected:
    void SetUp() override {
        test::addClasses(folder, {{"2101", "初一(1)班", {}},
                                  {"1302", "三(2)班", {}},
                                  {"1101", "一(1)班", {}},
                                  {"1301", "三(1)班", {}},
                                  {"3201", "高二(1)班", {}},
                                  {"1102", "一(2)班", {{1, {"语文", "王芳"}}}}});
        // A name stored twice and a record with a blank name are both needed by the teacher
        // checks; only the first 王芳 record has a lesson.
        test::addTeachers(folder, {{"王芳", {{1, {"语文", "1102"}}}}, {"", {}}, {"李明", {}}, {"王芳", {}}});
    }
};

TEST_F(PrintWorkTablesTest, TheClassGradeListHoldsOneGradeEachWithTwoFields) {
    // The first two digits of a class code make the grade: 1301 and 1302 give one entry "13". Six
    // classes thus become four grades, in code order although 2101 is stored first.
    const std::vector<CodeAndName> grades = rebuildTimetableGradeList(folder);
    const std::vector<CodeAndName> expected = {
        {"11", gbk("小一")}, {"13", gbk("小三")}, {"21", gbk("初一")}, {"32", gbk("高二")}};
    EXPECT_EQ(grades, expected);
    const Table& list = folder.table(tables::GradeList);
    ASSERT_EQ(list.fields().size(), 2u);
    EXPECT_EQ(list.fields()[0].name, fields::ClassCode);
    EXPECT_EQ(list.fields()[1].name, fields::ClassName);
    EXPECT_EQ(fieldText(list, 2, fields::ClassName), "小三");
}

TEST_F(PrintWorkTablesTest, EachSelectionReplacesTheWorkTableWithExactlyTheChosenRecords) {
    selectGradeForPrint(folder, "13");
    EXPECT_EQ(codesOf(folder, tables::ClassSelection), (std::vector<std::string>{"1301", "1302"}))
        << "class-code order";
    EXPECT_EQ(folder.table(tables::ClassSelection).fields().size(),
              folder.table(tables::ClassTimetables).fields().size());
    // Two records, not four, show that grade 13 is gone.
    selectGradeForPrint(folder, "11");
    EXPECT_EQ(codesOf(folder, tables::ClassSelection), (std::vector<std::string>{"1101", "1102"}));
    EXPECT_EQ(fieldText(folder.table(tables::ClassSelection), 2, slotFieldName(1)), "语文  王芳")
        << "with the slot fields";
    selectClassForPrint(folder, gbk("高二(1)班"));
    EXPECT_EQ(codesOf(folder, tables::ClassSelection), (std::vector<std::string>{"3201"}));

    EXPECT_EQ(timetableTeachers(folder), (std::vector<std::string>{gbk("王芳"), gbk("李明"), gbk("王芳")}))
        << "the record without name is left out";
    selectTeacherForPrint(folder, gbk("王芳"));
    const Table& teacher = folder.table(tables::TeacherSelection);
    ASSERT_EQ(teacher.recordCount(), 2) << "every record of the name";
    EXPECT_EQ(fieldText(teacher, 1, slotFieldName(1)), "语文  1102");
    selectTeacherForPrint(folder, gbk("李明"));
    EXPECT_EQ(folder.table(tables::TeacherSelection).recordCount(), 1);
    EXPECT_EQ(fieldText(folder.table(tables::TeacherSelection), 1, fields::TeacherName), "李明");
}

TEST_F(PrintWorkTablesTest, TheWholeSchoolListsAndSelectionsFollowStageAndGrade) {
    // If the preparation only appended, this blank record would appear as an extra code in the
    // stored-order comparison below.
    folder.table(tables::WholeSchoolTimetables).appendBlank(); // what an earlier run left is replaced
    const WholeSchoolLists lists = prepareWholeSchoolTables(folder);
    EXPECT_EQ(lists.stages,
              (std::vector<CodeAndName>{{"1", gbk("小学")}, {"2", gbk("初中")}, {"3", gbk("高中")}}));
    EXPECT_EQ(lists.grades.size(), 4u);
    EXPECT_EQ(lists.grades[1], (CodeAndName{"13", gbk("小三")}));
    EXPECT_EQ(folder.table(tables::StageList).recordCount(), 3);
    // The table keeps a two-digit code for the first stage, while the returned list gives it as
    // "1".
    EXPECT_EQ(fieldText(folder.table(tables::StageList), 1, fields::ClassCode), "11");
    EXPECT_EQ(codesOf(folder, tables::WholeSchoolTimetables), codesOf(folder, tables::ClassTimetables))
        << "every class in stored order";

    // The code works as a prefix: "1" takes four classes, "13" two. An empty code selects nothing,
    // although every class code begins with it, and must also clear the two records left by "13".
    const struct {
        const char* code;
        std::vector<std::string> selected;
    } cases[] = {
        {"1", {"1302", "1101", "1301", "1102"}},
        {"2", {"2101"}},
        {"13", {"1302", "1301"}},
        {"", {}},
        {"4", {}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.code);
        EXPECT_EQ(selectWholeSchoolPart(folder, each.code), static_cast<int>(each.selected.size()));
        EXPECT_EQ(codesOf(folder, tables::WholeSchoolSelection), each.selected);
    }
}

} // namespace
} // namespace tavrin
