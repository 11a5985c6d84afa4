#include "print/print_work_tables.h"
#include "tests/print/timetable_fixture.h"
#include "tests/support/folder_fixture.h"

#include "dbf/gbk_text.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using test::fieldText;

// The class codes a table holds, in stored order.
std::vector<std::string> codesOf(ProgramFolder& folder, std::string_view table) {
    const Table& records = folder.table(table);
    std::vector<std::string> codes;
    for (int number = 1; number <= records.recordCount(); ++number)
        codes.push_back(fieldText(records, number, "全班级代码"));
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
        test::addTeachers(folder, {{"王芳", {{1, {"语文", "1102"}}}}, {"", {}}, {"李明", {}}, {"王芳", {}}});
    }
};

TEST_F(PrintWorkTablesTest, TheClassGradeListHoldsOneGradeEachWithTwoFields) {
    const std::vector<CodeAndName> grades = rebuildTimetableGradeList(folder);
    const std::vector<CodeAndName> expected = {
        {"11", gbk("小一")}, {"13", gbk("小三")}, {"21", gbk("初一")}, {"32", gbk("高二")}};
    EXPECT_EQ(grades, expected);
    const Table& list = folder.table("pc1");
    ASSERT_EQ(list.fields().size(), 2u);
    EXPECT_EQ(list.fields()[0].name, "全班级代码");
    EXPECT_EQ(list.fields()[1].name, "班级名称");
    EXPECT_EQ(fieldText(list, 2, "班级名称"), "小三");
}

TEST_F(PrintWorkTablesTest, EachSelectionReplacesTheWorkTableWithExactlyTheChosenRecords) {
    selectGradeForPrint(folder, "13");
    EXPECT_EQ(codesOf(folder, "kibj"), (std::vector<std::string>{"1301", "1302"})) << "class-code order";
    EXPECT_EQ(folder.table("kibj").fields().size(), folder.table("pckb2").fields().size());
    selectGradeForPrint(folder, "11");
    EXPECT_EQ(codesOf(folder, "kibj"), (std::vector<std::string>{"1101", "1102"}));
    EXPECT_EQ(fieldText(folder.table("kibj"), 2, "第一节"), "语文  王芳") << "with the slot fields";
    selectClassForPrint(folder, gbk("高二(1)班"));
    EXPECT_EQ(codesOf(folder, "kibj"), (std::vector<std::string>{"3201"}));

    EXPECT_EQ(timetableTeachers(folder), (std::vector<std::string>{gbk("王芳"), gbk("李明"), gbk("王芳")}))
        << "the record without name is left out";
    selectTeacherForPrint(folder, gbk("王芳"));
    const Table& teacher = folder.table("pcjskp");
    ASSERT_EQ(teacher.recordCount(), 2) << "every record of the name";
    EXPECT_EQ(fieldText(teacher, 1, "第一节"), "语文  1102");
    selectTeacherForPrint(folder, gbk("李明"));
    EXPECT_EQ(folder.table("pcjskp").recordCount(), 1);
    EXPECT_EQ(fieldText(folder.table("pcjskp"), 1, "姓名"), "李明");
}

TEST_F(PrintWorkTablesTest, TheWholeSchoolListsAndSelectionsFollowStageAndGrade) {
    folder.table("pckb2_2").appendBlank(); // what an earlier run left is replaced
    const WholeSchoolLists lists = prepareWholeSchoolTables(folder);
    EXPECT_EQ(lists.stages,
              (std::vector<CodeAndName>{{"1", gbk("小学")}, {"2", gbk("初中")}, {"3", gbk("高中")}}));
    EXPECT_EQ(lists.grades.size(), 4u);
    EXPECT_EQ(lists.grades[1], (CodeAndName{"13", gbk("小三")}));
    EXPECT_EQ(folder.table("pc2").recordCount(), 3);
    EXPECT_EQ(fieldText(folder.table("pc2"), 1, "全班级代码"), "11");
    EXPECT_EQ(codesOf(folder, "pckb2_2"), codesOf(folder, "pckb2")) << "every class in stored order";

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
        EXPECT_EQ(codesOf(folder, "pc3"), each.selected);
    }
}

} // namespace
} // namespace tavrin
