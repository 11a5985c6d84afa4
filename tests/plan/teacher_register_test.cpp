#include "plan/teacher_register.h"

#include "tests/support/folder_fixture.h"
#include "tests/support/temp_folder.h"

#include "data/program_folder.h"
#include "dbf/gbk_text.h"
#include "dbf/table.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using test::appendRows;
using test::fieldText;

std::vector<std::string> names(const Table& table) {
    std::vector<std::string> result;
    for (int record : table.order())
        result.push_back(fieldText(table, record, "姓名"));
    return result;
}

class TeacherRegisterTest : public test::FolderFixture {
  protected:
    // Fetched anew each time, as a test may close the tables to read the file back.
    Table& teachers() { return folder.table("pj"); }
};

TEST_F(TeacherRegisterTest, EmptyRegisterGetsOneTeacherNumberedOne) {
    prepareTeacherRegister(teachers());
    prepareTeacherRegister(teachers());
    ASSERT_EQ(teachers().recordCount(), 1);
    EXPECT_EQ(teachers().record(1).integer("编号"), 1);
    EXPECT_EQ(fieldText(teachers(), 1, "姓名"), "");
}

TEST_F(TeacherRegisterTest, AddedTeacherFollowsTheLastRecordsNumberAndMainCourse) {
    appendRows(teachers(), {{{"编号", "10"}, {"姓名", "王"}, {"任教科目", "数学"}},
                            {{"编号", "7"}, {"姓名", "李"}, {"任教科目", "语文"}, {"兼任科目1", "历史"}}});
    const int added = addTeacher(teachers());
    EXPECT_EQ(added, 3);
    EXPECT_EQ(teachers().record(added).integer("编号"), 8);
    EXPECT_EQ(fieldText(teachers(), added, "任教科目"), "语文");
    for (const char* other : {"姓名", "兼任科目1", "兼任科目5", "p0"})
        EXPECT_EQ(fieldText(teachers(), added, other), "") << other;

    // The number edited down to 3 on the last record: the next one is 4, whatever the largest number.
    enterTeacherNumber(teachers(), added, 3);
    EXPECT_EQ(teachers().record(addTeacher(teachers())).integer("编号"), 4);
}

TEST_F(TeacherRegisterTest, NumberNeverGrowsPastTheField) {
    prepareTeacherRegister(teachers());
    const int largest = largestTeacherNumber(teachers());
    EXPECT_EQ(largest, 9999);
    enterTeacherNumber(teachers(), 1, largest);
    EXPECT_EQ(teachers().record(addTeacher(teachers())).integer("编号"), largest);
}

// An installed register may have a wider number field, holding a number beyond an int: the next number
// is still the widest the register takes, never one past the largest int.
TEST_F(TeacherRegisterTest, NumberBeyondAnIntInAWideRegisterGivesTheWidestNumber) {
    TableSchema schema = teachers().schema();
    for (FieldDef& field : schema.fields)
        if (field.name == "编号")
            field.width = 12;
    for (const char* last : {"2147483647", "3000000000"}) {
        SCOPED_TRACE(last);
        Table& wide = folder.create("pj", schema);
        appendRows(wide, {{{"编号", last}, {"姓名", "王"}}});
        EXPECT_EQ(wide.record(addTeacher(wide)).integer("编号"), 999999999);
    }
}

TEST_F(TeacherRegisterTest, DeletingShowsTheRecordInItsPlaceOrTheNewLast) {
    struct Case {
        int deleted;
        int shown;
        std::vector<std::string> left;
    };
    const Case cases[] = {{3, 2, {"甲", "乙"}}, {1, 1, {"乙", "丙"}}, {2, 2, {"甲", "丙"}}};
    for (const Case& c : cases) {
        teachers().empty();
        appendRows(teachers(), {{{"姓名", "甲"}}, {{"姓名", "乙"}}, {{"姓名", "丙"}}});
        ASSERT_TRUE(canDeleteTeacher(teachers()));
        EXPECT_EQ(deleteTeacher(teachers(), c.deleted), c.shown) << c.deleted;
        folder.closeAll();
        EXPECT_EQ(names(teachers()), c.left) << c.deleted;
    }
}

TEST_F(TeacherRegisterTest, OnlyTeacherCannotBeDeleted) {
    prepareTeacherRegister(teachers());
    EXPECT_FALSE(canDeleteTeacher(teachers()));
}

TEST_F(TeacherRegisterTest, NameIsTrimmedAndCutAtAWholeCharacter) {
    prepareTeacherRegister(teachers());
    const std::pair<std::string, std::string> cases[] = {
        {"  张三 ", "张三"},
        {"张三李四王", "张三李四"},
        {"a张三李四", "a张三李"}, // a cut at 8 bytes would fall in the middle of 四
        {" ab  cd ", "ab  cd"},
        // A Chinese input method in full-width mode types U+3000 for a blank.
        {"\u3000张三\u3000 ", "张三"},
        {"张三丰\u3000李", "张三丰"},
    };
    for (const auto& [typed, stored] : cases) {
        enterTeacherName(teachers(), 1, gbk(typed));
        EXPECT_EQ(fieldText(teachers(), 1, "姓名"), stored) << typed;
    }
    enterTeacherName(teachers(), 1, gbk("a张三李四"));
    folder.closeAll();
    EXPECT_EQ(teachers().text(1, "姓名"), gbk("a张三李") + " ");
}

TEST_F(TeacherRegisterTest, CourseListsOfferTheCatalogueNamesInStoredOrder) {
    const std::vector<std::string> offered = offeredCourseNames(folder.table("pckbz"));
    ASSERT_EQ(offered.size(), 41u);
    EXPECT_TRUE(isBlank(offered[0]));
    EXPECT_EQ(utf8FromGbk(trimRight(offered[1])), "政治");
    EXPECT_EQ(utf8FromGbk(trimRight(offered[40])), "打扫");

    prepareTeacherRegister(teachers());
    chooseTeacherCourse(teachers(), 1, "兼任科目3", offered[2]);
    EXPECT_EQ(fieldText(teachers(), 1, "兼任科目3"), "语文");
    chooseTeacherCourse(teachers(), 1, "兼任科目3", offered[0]);
    EXPECT_EQ(fieldText(teachers(), 1, "兼任科目3"), "");
}

} // namespace
} // namespace tavrin
