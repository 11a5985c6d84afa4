/*
 * Exercises the functions that fill, number, name and shrink the teacher register, each test
 * working on a register table in the fixture's folder. Tests that need just one teacher begin with
 * prepareTeacherRegister, the others append rows of their own and then call the function under
 * test. Names are handed over as GBK, while the expected values are UTF-8 literals compared
 * through fieldText. Where the stored file matters, the folder is closed between the change and
 * the read.
 */
#include "plan/teacher_register.h"

#include "tests/support/folder_fixture.h"
#include "tests/support/temp_folder.h"

#include "data/catalogue.h"
#include "data/program_folder.h"
#include "data/table_names.h"
#include "dbf/gbk_text.h"
#include "dbf/table.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using test::appendRows;
using test::fieldText;

// Walks table.order() and not the record numbers, so a comparison with the result checks both
// which records are left and their sequence.
std::vector<std::string> names(const Table& table) {
    std::vector<std::string> result;
    for (int record : table.order())
        result.push_back(fieldText(table, record, fields::TeacherName));
    return result;
}

class TeacherRegisterTest : public test::FolderFixture {
  protected:
    // Fetched anew each time, as a test may close the tables to read the file back.
    Table& teachers() { return folder.table(tables::TeacherRegister); }
};

TEST_F(TeacherRegisterTest, EmptyRegisterGetsOneTeacherNumberedOne) {
    prepareTeacherRegister(teachers());
    // The second call finds a teacher already there and must add nothing, so the count stays at 1.
    prepareTeacherRegister(teachers());
    ASSERT_EQ(teachers().recordCount(), 1);
    EXPECT_EQ(teachers().record(1).integer(fields::TeacherNumber), 1);
    EXPECT_EQ(fieldText(teachers(), 1, fields::TeacherName), "");
}

TEST_F(TeacherRegisterTest, AddedTeacherFollowsTheLastRecordsNumberAndMainCourse) {
    // The last record has the smaller number and another main course, so 8 and 语文 can come from
    // that record alone; counting on from the largest number would give 11.
    appendRows(teachers(),
               {{{fields::TeacherNumber, "10"}, {fields::TeacherName, "王"}, {fields::MainCourse, "数学"}},
                {{fields::TeacherNumber, "7"},
                 {fields::TeacherName, "李"},
                 {fields::MainCourse, "语文"},
                 {teacherCourseFields()[1], "历史"}}});
    const int added = addTeacher(teachers());
    EXPECT_EQ(added, 3);
    EXPECT_EQ(teachers().record(added).integer(fields::TeacherNumber), 8);
    EXPECT_EQ(fieldText(teachers(), added, fields::MainCourse), "语文");
    // Record 2 has 历史 as a further course, so a blank there on record 3 shows that the main course
    // is carried over without the others.
    for (const std::string& other :
         std::vector<std::string>{fields::TeacherName, teacherCourseFields()[1], teacherCourseFields()[5],
                                  teacherCourseCodeFields()[0]})
        EXPECT_EQ(fieldText(teachers(), added, other), "") << other;

    // The number edited down to 3 on the last record: the next one is 4, whatever the largest number.
    enterTeacherNumber(teachers(), added, 3);
    EXPECT_EQ(teachers().record(addTeacher(teachers())).integer(fields::TeacherNumber), 4);
}

TEST_F(TeacherRegisterTest, NumberNeverGrowsPastTheField) {
    prepareTeacherRegister(teachers());
    const int largest = largestTeacherNumber(teachers());
    EXPECT_EQ(largest, 9999);
    // One past 9999 would need a fifth digit, so the added teacher gets 9999 again: at the limit
    // two teachers share a number.
    enterTeacherNumber(teachers(), 1, largest);
    EXPECT_EQ(teachers().record(addTeacher(teachers())).integer(fields::TeacherNumber), largest);
}

// An installed register may have a wider number field, holding a number beyond an int: the next number
// is still the widest the register takes, never one past the largest int.
TEST_F(TeacherRegisterTest, NumberBeyondAnIntInAWideRegisterGivesTheWidestNumber) {
    TableSchema schema = teachers().schema();
    for (FieldDef& field : schema.fields)
        if (field.name == fields::TeacherNumber)
            field.width = 12;
    // Adding 1 to 2147483647 overflows a 32-bit int, and 3000000000 does not fit in one at all.
    // Both must end at 999999999, nine digits, although the widened field has room for twelve.
    for (const char* last : {"2147483647", "3000000000"}) {
        SCOPED_TRACE(last);
        // The table is created anew for each value, so the appended row is the last record both
        // times.
        Table& wide = folder.create(tables::TeacherRegister, schema);
        appendRows(wide, {{{fields::TeacherNumber, last}, {fields::TeacherName, "王"}}});
        EXPECT_EQ(wide.record(addTeacher(wide)).integer(fields::TeacherNumber), 999999999);
    }
}

TEST_F(TeacherRegisterTest, DeletingShowsTheRecordInItsPlaceOrTheNewLast) {
    struct Case {
        int deleted;
        int shown;
        std::vector<std::string> left;
    };
    // Deleting 3 of 3 leaves no record 3, so 2 is shown; after deleting 1 or 2 the following
    // teacher has moved up into that place, so the number stays.
    const Case cases[] = {{3, 2, {"甲", "乙"}}, {1, 1, {"乙", "丙"}}, {2, 2, {"甲", "丙"}}};
    for (const Case& c : cases) {
        // The case before left two teachers behind, so the table is emptied before the three rows
        // go in.
        teachers().empty();
        appendRows(
            teachers(),
            {{{fields::TeacherName, "甲"}}, {{fields::TeacherName, "乙"}}, {{fields::TeacherName, "丙"}}});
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
    // A Chinese character takes two bytes in GBK and the name holds 8: 张三李四 just fits, while a张三李四
    // needs 9 and keeps 7. In the last case 张三丰 and the wide blank fill the 8 bytes, so the end
    // has to be trimmed after the cut as well. Blanks inside a name stay.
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
        EXPECT_EQ(fieldText(teachers(), 1, fields::TeacherName), stored) << typed;
    }
    enterTeacherName(teachers(), 1, gbk("a张三李四"));
    folder.closeAll();
    // The raw field shows the 7 bytes kept and one blank of padding, with no half of 四 in the
    // eighth.
    EXPECT_EQ(teachers().text(1, fields::TeacherName), gbk("a张三李") + " ");
}

TEST_F(TeacherRegisterTest, CourseListsOfferTheCatalogueNamesInStoredOrder) {
    const std::vector<std::string> offered = offeredCourseNames(folder.table(tables::CourseCatalogue));
    ASSERT_EQ(offered.size(), 41u);
    EXPECT_TRUE(isBlank(offered[0]));
    EXPECT_EQ(utf8FromGbk(trimRight(offered[1])), "政治");
    EXPECT_EQ(utf8FromGbk(trimRight(offered[40])), "打扫");

    prepareTeacherRegister(teachers());
    // Entry 0 is the blank one, so entry 2 is the second course name, and choosing entry 0
    // afterwards is how a course is cleared.
    chooseTeacherCourse(teachers(), 1, teacherCourseFields()[3], offered[2]);
    EXPECT_EQ(fieldText(teachers(), 1, teacherCourseFields()[3]), "语文");
    chooseTeacherCourse(teachers(), 1, teacherCourseFields()[3], offered[0]);
    EXPECT_EQ(fieldText(teachers(), 1, teacherCourseFields()[3]), "");
}

} // namespace
} // namespace tavrin
