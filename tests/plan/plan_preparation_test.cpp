/*
 * Checks how preparePlan() brings the period plan and the teacher register into step with the
 * class plan and the course catalogue, and what it hands back to its caller. The tests put rows
 * into the tables of a program folder, close the folder, run the preparation and compare the
 * tables with what they should then hold. Tables are closed again after a run, so the contents
 * compared are those that reached the files. The class plan decides whether anything happens at
 * all: without a class in it the preparation gives no result and leaves the other tables alone.
 */
#include "plan/plan_preparation.h"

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

// Collects one field of the whole table, so a single comparison covers the number of records,
// their order and their contents.
std::vector<std::string> column(const Table& table, const char* name) {
    std::vector<std::string> values;
    // Without a field name order() follows the stored order, while order(fields::ClassCode) goes
    // by the index. For the rewritten plan below the first yields 2101, 2103, 2102 and the second
    // yields records 1, 3, 2.
    for (int record : table.order())
        values.push_back(fieldText(table, record, name));
    return values;
}

// Adds the common run to the folder fixture. Tests that expect no result, or that look at which
// tables stay open, call preparePlan() themselves, because prepare() expects a result and closes
// the folder.
class PlanPreparationTest : public test::FolderFixture {
  protected:
    // Prepares, then closes every table, so that what follows reads the files back.
    PreparedPlan prepare() {
        std::optional<PreparedPlan> prepared = preparePlan(folder);
        // An ASSERT cannot stand in a function that returns a value. A missing plan is therefore
        // recorded as a failure here, and value_or() lets the test go on with an empty one.
        EXPECT_TRUE(prepared.has_value());
        folder.closeAll();
        return prepared.value_or(PreparedPlan{});
    }
};

// Only the class plan lacks rows here. The other two tables hold data that a completed preparation
// would change, so their staying the same shows that the refusal comes before any writing.
TEST_F(PlanPreparationTest, EmptyClassPlanTouchesNothing) {
    appendRows(folder.table(tables::PeriodPlan), {{{fields::ClassCode, "2101"}, {"k02", "5"}}});
    appendRows(folder.table(tables::TeacherRegister),
               {{{fields::TeacherName, "王芳"}, {fields::MainCourse, "语文"}}});
    folder.closeAll();

    EXPECT_FALSE(preparePlan(folder).has_value());
    folder.closeAll();
    EXPECT_EQ(column(folder.table(tables::PeriodPlan), fields::ClassCode), std::vector<std::string>{"2101"});
    // The main course 语文 would have received the code k02, so a blank code shows that the register
    // was not gone through.
    EXPECT_EQ(fieldText(folder.table(tables::TeacherRegister), 1, teacherCourseCodeFields()[0]), "");
    EXPECT_FALSE(folder.tableExists(tables::TeacherListTemplate));
    EXPECT_FALSE(folder.tableExists("k02"));
}

// Plans of 2103 and 2101 (stored out of order) and of the deleted class 2105; the class plan now holds
// 2101, 2103 and a new class 2102, entered twice.
TEST_F(PlanPreparationTest, PlanFollowsTheClassPlanInClassCodeOrder) {
    // The stored order 2103, 2102, 2101, 2102 is neither sorted nor free of repeats, so neither
    // the order nor the single 2102 in the result can come from plain copying.
    appendRows(folder.table(tables::ClassPlan),
               {{{fields::ClassCode, "2103"}, {fields::ClassName, "初一(3)班"}},
                {{fields::ClassCode, "2102"}, {fields::ClassName, "初一(2)班"}},
                {{fields::ClassCode, "2101"}, {fields::ClassName, "初一(1)班"}},
                {{fields::ClassCode, "2102"}, {fields::ClassName, "初一(2)班"}}});
    // The name 旧名 differs on purpose from the class plan's 初一(3)班, which tells keeping a name from
    // copying it afresh. Class 2105 carries periods and a total, yet must vanish because the class
    // plan no longer has it.
    appendRows(folder.table(tables::PeriodPlan), {{{fields::ClassCode, "2103"},
                                                   {fields::ClassName, "旧名"},
                                                   {"k03", "4"},
                                                   {courseTeacherField("k03"), "李明"},
                                                   {fields::WeeklyTotal, "4"}},
                                                  {{fields::ClassCode, "2105"},
                                                   {fields::ClassName, "初一(5)班"},
                                                   {"k02", "6"},
                                                   {fields::WeeklyTotal, "6"}},
                                                  {{fields::ClassCode, "2101"},
                                                   {fields::ClassName, "初一(1)班"},
                                                   {"k02", "5"},
                                                   {courseTeacherField("k02"), "王芳"},
                                                   {fields::WeeklyTotal, "5"}}});
    folder.closeAll();

    prepare();
    const Table& plan = folder.table(tables::PeriodPlan);
    // Sorted ones first, the new class after them; its name is copied, an existing name is kept.
    EXPECT_EQ(column(plan, fields::ClassCode), (std::vector<std::string>{"2101", "2103", "2102"}));
    EXPECT_EQ(column(plan, fields::ClassName), (std::vector<std::string>{"初一(1)班", "旧名", "初一(2)班"}));
    // Periods and teachers must move together with their class: 2101 was stored third and is now
    // record 1, still with 5 periods of k02 under 王芳.
    EXPECT_EQ(plan.record(1).integer("k02"), 5);
    EXPECT_EQ(fieldText(plan, 1, courseTeacherField("k02")), "王芳");
    EXPECT_EQ(plan.record(2).integer("k03"), 4);
    EXPECT_EQ(fieldText(plan, 2, courseTeacherField("k03")), "李明");
    EXPECT_EQ(plan.record(2).integer(fields::WeeklyTotal), 4);
    // Starts at 2 to pass over the class code and the class name, the two fields a new record does
    // get filled.
    for (std::size_t i = 2; i < plan.fields().size(); ++i) {
        const FieldDef& def = plan.fields()[i];
        // A new plan record holds zeros, written as such, and no teacher.
        EXPECT_EQ(trim(plan.text(3, static_cast<int>(i))), def.type == FieldType::Numeric ? "0" : "")
            << def.name;
    }
    // The index fits the rewritten file.
    EXPECT_EQ(plan.order(fields::ClassCode), (std::vector<int>{1, 3, 2}));
    // The table in code order serves only during the preparation and must not stay behind in the
    // folder.
    EXPECT_FALSE(folder.tableExists(tables::PeriodPlanInCodeOrder));
}

// Follows five teachers through both results of the preparation: the course codes written beside
// their courses, and the list of teachers made for each course.
TEST_F(PlanPreparationTest, TeachersAreListedOncePerCourseInRegisterOrder) {
    // One class is enough for the preparation to go ahead; its code and name play no part in the
    // checks below.
    appendRows(folder.table(tables::ClassPlan),
               {{{fields::ClassCode, "2101"}, {fields::ClassName, "初一(1)班"}}});
    appendRows(folder.table(tables::TeacherRegister),
               {// The same course twice counts once.
                {{fields::TeacherName, "王芳"},
                 {fields::MainCourse, "语文"},
                 {teacherCourseFields()[1], "语文"},
                 {teacherCourseFields()[2], "作文"}},
                // An empty name is listed as it stands.
                {{fields::TeacherName, ""}, {fields::MainCourse, "数学"}},
                // A name no course carries gives an empty code.
                {{fields::TeacherName, "李明"},
                 {fields::MainCourse, "数学"},
                 {teacherCourseFields()[5], "书法"},
                 {teacherCourseCodeFields()[5], "k09"}},
                // The main course taken away since the last preparation: its old code goes too.
                {{fields::TeacherName, "赵强"},
                 {fields::MainCourse, ""},
                 {teacherCourseCodeFields()[0], "k05"},
                 {teacherCourseFields()[3], "语文"}},
                // Two teachers of one name are two entries.
                {{fields::TeacherName, "王芳"}, {fields::MainCourse, "作文"}}});
    // A list from an earlier preparation is made afresh.
    appendRows(folder.create("k02", courseTeacherListSpec().schema), {{{fields::TeacherName, "旧老师"}}});
    folder.closeAll();

    const PreparedPlan prepared = prepare();
    const Table& teachers = folder.table(tables::TeacherRegister);
    // One row per teacher and one column per course field, the main course first. 王芳 gets k02
    // twice because each field is coded by itself, although she is listed under k02 only once. The
    // k09 of 李明 and the k05 of 赵强 give way to blanks.
    const std::vector<std::vector<std::string>> codes = {{"k02", "k02", "k20", "", "", ""},
                                                         {"k03", "", "", "", "", ""},
                                                         {"k03", "", "", "", "", ""},
                                                         {"", "", "", "k02", "", ""},
                                                         {"k20", "", "", "", "", ""}};
    for (int teacher = 1; teacher <= 5; ++teacher)
        for (int i = 0; i <= 5; ++i)
            EXPECT_EQ(fieldText(teachers, teacher, teacherCourseCodeFields()[static_cast<std::size_t>(i)]),
                      codes[static_cast<std::size_t>(teacher - 1)][static_cast<std::size_t>(i)])
                << "teacher " << teacher << " p" << i;

    // 赵强 has 语文 only as an extra course and is listed all the same. 旧老师 is gone because the old
    // list is not added to.
    EXPECT_EQ(column(folder.table("k02"), fields::TeacherName), (std::vector<std::string>{"王芳", "赵强"}));
    // These are records 1 and 5 of the register, so entries are told apart by record and not by
    // name.
    EXPECT_EQ(column(folder.table("k20"), fields::TeacherName), (std::vector<std::string>{"王芳", "王芳"}));
    EXPECT_EQ(column(folder.table("k03"), fields::TeacherName), (std::vector<std::string>{"", "李明"}));
    // The stale codes k05 and k09 must not bring anyone into a list. Both lists exist without
    // entries, as a course without teachers still gets one.
    EXPECT_EQ(folder.table("k05").recordCount(), 0);
    EXPECT_EQ(folder.table("k09").recordCount(), 0);
    EXPECT_EQ(prepared.teacherLists.size(), 40u);

    // The template has the single name column of the course lists and holds no teachers.
    const Table& listTemplate = folder.table(tables::TeacherListTemplate);
    EXPECT_EQ(listTemplate.recordCount(), 0);
    ASSERT_EQ(listTemplate.fields().size(), 1u);
    EXPECT_EQ(listTemplate.fields()[0].name, fields::TeacherName);
    EXPECT_EQ(listTemplate.fields()[0].width, 8);
}

// Codes go by the place in the catalogue and not by a fixed name, so a renamed course keeps its
// code and a course without a name loses its list.
TEST_F(PlanPreparationTest, CourseNamesAndListsFollowTheCatalogue) {
    appendRows(folder.table(tables::ClassPlan),
               {{{fields::ClassCode, "2101"}, {fields::ClassName, "初一(1)班"}}});
    appendRows(
        folder.table(tables::TeacherRegister),
        {{{fields::TeacherName, "孙丽"}, {fields::MainCourse, "书法"}, {teacherCourseFields()[1], "打扫"}}});
    // Record 1 of the catalogue is the empty entry, which puts each code one record further on:
    // k02 is record 3 and k40 is record 41.
    Table& catalogue = folder.table(tables::CourseCatalogue);
    catalogue.setText(3, fields::CourseName, gbk("书法")); // k02, renamed
    catalogue.setText(41, fields::CourseName, "");         // k40, no longer a course
    folder.closeAll();

    // Called directly because prepare() would close the tables, and the isOpen() checks need them
    // as the preparation leaves them.
    const std::optional<PreparedPlan> prepared = preparePlan(folder);
    ASSERT_TRUE(prepared.has_value());
    // pckb1, pckbz and the lists of the named courses are left open for the screen.
    EXPECT_TRUE(folder.isOpen(tables::PeriodPlan));
    EXPECT_TRUE(folder.isOpen(tables::CourseCatalogue));
    EXPECT_TRUE(folder.isOpen("k02"));
    EXPECT_FALSE(folder.isOpen("k40"));
    // The position in courseNames is the number in the code, with the empty name at 0. The size
    // stays 41 even though k40 has lost its name; dropping it would break that match for later
    // courses.
    ASSERT_EQ(prepared->courseNames.size(), 41u);
    EXPECT_EQ(trimRight(prepared->courseNames[0]), "");
    EXPECT_EQ(trimRight(prepared->courseNames[1]), gbk("政治"));
    EXPECT_EQ(trimRight(prepared->courseNames[2]), gbk("书法"));
    EXPECT_EQ(trimRight(prepared->courseNames[40]), "");
    // Unlike courseNames, teacherLists leaves out a nameless course, so it ends at k39.
    EXPECT_EQ(prepared->teacherLists.front(), "k01");
    EXPECT_EQ(prepared->teacherLists.back(), "k39");
    folder.closeAll();

    // 书法 finds k02 only through the changed catalogue, which shows that the names are read from
    // the table at each preparation.
    EXPECT_EQ(fieldText(folder.table(tables::TeacherRegister), 1, teacherCourseCodeFields()[0]), "k02");
    EXPECT_EQ(fieldText(folder.table(tables::TeacherRegister), 1, teacherCourseCodeFields()[1]), "");
    EXPECT_EQ(column(folder.table("k02"), fields::TeacherName), std::vector<std::string>{"孙丽"});
    EXPECT_FALSE(folder.tableExists("k40"));
}

} // namespace
} // namespace tavrin
