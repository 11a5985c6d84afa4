/*
 * Checks fillVenueQuery, which for one course fills a result table: first a summary row with the
 * number of classes that have the course in a slot, then a row for each class of the plan with the
 * course's name where it has it. The fixture writes plan and timetables from UTF-8 literals, query
 * runs the fill and returns the result table, and filledSlots and classNames read it back for
 * comparison. Two tests outside the fixture build their own folder, one for a timetable of odd
 * field widths and one for the list of courses on offer.
 */
#include "query/venue_query.h"

#include "tests/support/folder_fixture.h"
#include "tests/support/temp_folder.h"

#include "data/catalogue.h"
#include "data/table_names.h"
#include "data/week_grid.h"
#include "dbf/gbk_text.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace tavrin {
namespace {

using test::appendRows;
using test::fieldText;

// The slot counts from 1. The texts are encoded to GBK only when addTimetable writes them.
struct Lesson {
    int slot;
    std::string course; // UTF-8
    std::string teacher;
};

struct TimetabledClass {
    std::string code;
    std::string name;
    std::vector<Lesson> lessons;
};

// Four classes of which 初一(1)班 has a weekly total of 30: its slots above 30 are blank. 体育 is in
// slot 3 of three classes; 语文 nowhere at the same time as another class.
class VenueQueryTest : public test::FolderFixture {
  protected:
    void SetUp() override {
        addClasses({{"1101", "一(1)班", {{3, "体育", "赵强"}, {1, "语文", "王芳"}, {36, "体育", "赵强"}}},
                    {"1102", "一(2)班", {{3, "体育", "钱军"}, {2, "语文", "张华"}}},
                    {"2101", "初一(1)班", {{3, "体育", "孙丽"}, {30, "数学", "周伟"}}},
                    {"2102", "初一(2)班", {{4, "体育", "孙丽"}}}});
    }

    // Writes each class to both tables, in the same order and under the same code. Result record n
    // + 1 thus belongs to class n, as the summary is record 1.
    void addClasses(const std::vector<TimetabledClass>& classes) {
        for (const TimetabledClass& each : classes) {
            appendRows(folder.table(tables::ClassPlan),
                       {{{fields::ClassCode, each.code}, {fields::ClassName, each.name}}});
            addTimetable(each);
        }
    }

    // Writes the timetable alone, which also lets a test make a class that the plan does not know.
    void addTimetable(const TimetabledClass& each) {
        Table& timetable = folder.table(tables::ClassTimetables);
        const int record = timetable.appendBlank();
        timetable.setText(record, fields::ClassCode, each.code);
        timetable.setText(record, fields::ClassName, gbk(each.name));
        for (const Lesson& lesson : each.lessons)
            timetable.setText(record, slotFieldName(lesson.slot),
                              classCell(gbk(lesson.course), gbk(lesson.teacher)));
    }

    // Takes the course in UTF-8. The result lives in a single table of the folder, so a new query
    // replaces what the previous one left there.
    const Table& query(const std::string& course) {
        fillVenueQuery(folder, gbk(course));
        return folder.table(tables::VenueQueryResult);
    }

    // The slots of a result row that hold something, with what they hold.
    static std::map<int, std::string> filledSlots(const Table& result, int record) {
        // In a class row only the slots with the course remain. In the summary row all slots
        // appear, because a count of zero is written as 0 and not left blank.
        std::map<int, std::string> filled;
        for (int slot = 1; slot <= SlotsPerWeek; ++slot)
            if (std::string text = fieldText(result, record, slotFieldName(slot)); !text.empty())
                filled[slot] = text;
        return filled;
    }

    static std::vector<std::string> classNames(const Table& result) {
        std::vector<std::string> names;
        for (int record = 1; record <= result.recordCount(); ++record)
            names.push_back(fieldText(result, record, fields::ClassName));
        return names;
    }
};

// Gives the full summary for a few counts: {{30, "1"}} becomes 1 at slot 30 and 0 at all the
// others. Comparing with it also catches a slot that was left blank or counted by mistake.
std::map<int, std::string> countsOnly(std::map<int, std::string> nonZero) {
    std::map<int, std::string> all;
    for (int slot = 1; slot <= SlotsPerWeek; ++slot)
        all[slot] = "0";
    for (const auto& [slot, count] : nonZero)
        all[slot] = count;
    return all;
}

TEST_F(VenueQueryTest, SummaryCountsTheClassesOfEachSlotAndTheClassRowsShowWhereTheyHaveIt) {
    const Table& result = query("体育");

    ASSERT_EQ(result.recordCount(), 5);
    EXPECT_EQ(classNames(result),
              (std::vector<std::string>{"全校体育", "一(1)班", "一(2)班", "初一(1)班", "初一(2)班"}));
    EXPECT_EQ(fieldText(result, 1, fields::ClassCode), "");
    EXPECT_EQ(fieldText(result, 2, fields::ClassCode), "1101");
    EXPECT_EQ(fieldText(result, 5, fields::ClassCode), "2102");
    // Compared untrimmed, since fieldText would hide where the digit stands: it comes first, and
    // blanks fill the rest of the cell.
    EXPECT_EQ(result.text(1, slotFieldName(3)), "3" + std::string(ClassCellWidth - 1, ' '))
        << "digits without blanks in front";
    // Slot 3 is shared by 1101, 1102 and 2101, slot 4 is 2102's and slot 36 is 1101's second
    // lesson, which gives 3, 1 and 1.
    EXPECT_EQ(filledSlots(result, 1), countsOnly({{3, "3"}, {4, "1"}, {36, "1"}}));
    const std::map<int, std::string> expected[] = {
        {{3, "体育"}, {36, "体育"}}, {{3, "体育"}}, {{3, "体育"}}, {{4, "体育"}}};
    // Class rows start at record 2, after the summary, hence row + 2.
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(filledSlots(result, row + 2), expected[row]) << "class row " << row + 1;
}

TEST_F(VenueQueryTest, ACourseInNoSlotGivesZeroEverywhereAndBlankClassRows) {
    // An empty or blank name would equal the course of an empty cell if the two were simply
    // compared, and then nearly all slots would be counted. Such a name has to give zeros just as
    // 美术 does, which no class has.
    for (const char* course : {"美术", "", "  "}) {
        SCOPED_TRACE(course);
        const Table& result = query(course);
        ASSERT_EQ(result.recordCount(), 5);
        EXPECT_EQ(fieldText(result, 1, fields::ClassName),
                  std::string("全校") + std::string(trimRight(course)));
        EXPECT_EQ(filledSlots(result, 1), countsOnly({})) << "a blank course matches no empty cell either";
        for (int record = 2; record <= 5; ++record)
            EXPECT_TRUE(filledSlots(result, record).empty()) << record;
    }
}

TEST_F(VenueQueryTest, ASecondQueryLeavesNoTraceOfTheFirst) {
    query("体育");
    const Table& result = query("语文");

    // Five records and not ten: the rows of the first query are gone. Its counts in slots 3, 4 and
    // 36 must be back at 0 as well.
    ASSERT_EQ(result.recordCount(), 5);
    EXPECT_EQ(fieldText(result, 1, fields::ClassName), "全校语文");
    EXPECT_EQ(filledSlots(result, 1), countsOnly({{1, "1"}, {2, "1"}}));
    EXPECT_EQ(filledSlots(result, 2), (std::map<int, std::string>{{1, "语文"}}));
    EXPECT_EQ(filledSlots(result, 3), (std::map<int, std::string>{{2, "语文"}}));
    EXPECT_TRUE(filledSlots(result, 4).empty());
    EXPECT_TRUE(filledSlots(result, 5).empty());
}

TEST_F(VenueQueryTest, SlotsAboveAClassesTotalAreBlankAndNeverMatch) {
    // The lesson is in slot 30, the last within the total of class 2101, so it must still be
    // counted. That class is the third of the plan and therefore record 4.
    const Table& result = query("数学");
    EXPECT_EQ(filledSlots(result, 1), countsOnly({{30, "1"}}));
    EXPECT_EQ(filledSlots(result, 4), (std::map<int, std::string>{{30, "数学"}}));
}

TEST_F(VenueQueryTest, RowsFollowTheClassPlanAndClassesAreKnownByCode) {
    // A class renamed in the plan after generation, a second class of the same name, a planned class
    // without timetable, and a timetable whose class left the plan.
    Table& classes = folder.table(tables::ClassPlan);
    // Both classes now share a name that neither timetable has. Only a match by code still finds
    // their lessons, and keeps slot 36 with the first of them alone.
    classes.setText(1, fields::ClassName, gbk("一(1)甲班"));
    classes.setText(2, fields::ClassName, gbk("一(1)甲班"));
    appendRows(classes, {{{fields::ClassCode, "3101"}, {fields::ClassName, "高一(1)班"}}});
    // Has 体育 in slot 3, so the count there would rise from 3 to 4 if classes outside the plan were
    // included.
    addTimetable({"3201", "高二(1)班", {{3, "体育", "吴刚"}}});

    const Table& result = query("体育");

    EXPECT_EQ(classNames(result), (std::vector<std::string>{"全校体育", "一(1)甲班", "一(1)甲班", "初一(1)班",
                                                            "初一(2)班", "高一(1)班"}));
    EXPECT_EQ(filledSlots(result, 2), (std::map<int, std::string>{{3, "体育"}, {36, "体育"}}));
    EXPECT_EQ(filledSlots(result, 3), (std::map<int, std::string>{{3, "体育"}}));
    EXPECT_TRUE(filledSlots(result, 6).empty());
    EXPECT_EQ(filledSlots(result, 1), countsOnly({{3, "3"}, {4, "1"}, {36, "1"}}))
        << "a class outside the plan is neither shown nor counted";
}

TEST_F(VenueQueryTest, ACourseNameLongerThanACellIsFoundByWhatTheCellHolds) {
    addClasses({{"3102", "高一(2)班", {{5, "信息技术", "郑敏"}}}});
    // Makes sure of the premise: the cell of the fifth timetable, the one just added, keeps only
    // the first two characters of the course. A query that compared the full name would find
    // nothing.
    ASSERT_EQ(utf8FromGbk(courseOfClassCell(folder.table(tables::ClassTimetables).text(5, slotFieldName(5)))),
              "信息");

    const Table& result = query("信息技术");

    // 全校信息技术 would take 12 bytes in GBK; the field holds 10, so the last character is dropped
    // whole.
    EXPECT_EQ(fieldText(result, 1, fields::ClassName), "全校信息技");
    EXPECT_EQ(filledSlots(result, 1), countsOnly({{5, "1"}}));
    // The class row carries the name that was asked for, not the shortened one from the timetable
    // cell.
    EXPECT_EQ(filledSlots(result, 6), (std::map<int, std::string>{{5, "信息技术"}}));
}

// A timetable of an older layout: cells of 3 and 15 bytes, bytes that are no GBK, a blank class name.
TEST(VenueQueryOddTables, OddWidthsForeignBytesAndBlankNamesAreShownAsTheyAre) {
    auto temp = test::TempFolder::withPermanentTables();
    ProgramFolder& folder = temp->folder();
    TableSchema odd{{textField(fields::ClassCode, 4), textField(fields::ClassName, 10)}, {}};
    // Even slots get 3 bytes, too few for a course of two characters, and odd slots get 15.
    for (int slot = 1; slot <= SlotsPerWeek; ++slot)
        odd.fields.push_back(textField(slotFieldName(slot), slot % 2 == 0 ? 3 : 15));
    Table& timetable = folder.create(tables::ClassTimetables, odd);
    const int first = timetable.appendBlank();
    timetable.setText(first, fields::ClassCode, "1101");
    // These 16 bytes exceed the field's 15, so the last character of the teacher's name is cut in
    // half. The course in front must still be recognised.
    timetable.setText(first, slotFieldName(1), gbk("体育  赵强强强强"));
    timetable.setText(first, slotFieldName(2), gbk("体"));
    timetable.setText(first, slotFieldName(3), std::string("\xff\xfe\x80\x01  x", 7));
    const int second = timetable.appendBlank();
    timetable.setText(second, fields::ClassCode, "1102");
    // A cell without a teacher counts too, which makes the 2 in the summary for slot 1.
    timetable.setText(second, slotFieldName(1), gbk("体育"));
    appendRows(folder.table(tables::ClassPlan),
               {{{fields::ClassCode, "1101"}}, {{fields::ClassCode, "1102"}, {fields::ClassName, "  "}}});

    fillVenueQuery(folder, gbk("体育"));
    const Table& result = folder.table(tables::VenueQueryResult);

    ASSERT_EQ(result.recordCount(), 3);
    EXPECT_EQ(fieldText(result, 1, slotFieldName(1)), "2");
    EXPECT_EQ(fieldText(result, 1, slotFieldName(2)), "0") << "3 bytes hold no whole 体育";
    EXPECT_EQ(fieldText(result, 1, slotFieldName(3)), "0");
    EXPECT_EQ(fieldText(result, 2, slotFieldName(1)), "体育");
    EXPECT_EQ(fieldText(result, 3, slotFieldName(1)), "体育");
    // A name of blanks only comes out empty once trimmed, and the row itself is kept.
    EXPECT_EQ(fieldText(result, 3, fields::ClassName), "");
}

TEST(VenueQueryCourses, AreTheNamedCoursesOfTheCatalogueInStoredOrder) {
    auto temp = test::TempFolder::withPermanentTables();
    Table& catalogue = temp->folder().table(tables::CourseCatalogue);
    // Record 3 lies between 政治 and 数学, so with its name emptied 数学 moves up to second place and 39
    // names remain of the 40 offered otherwise.
    catalogue.setText(3, fields::CourseName, "");
    const std::vector<std::string> courses = venueQueryCourses(catalogue);
    ASSERT_EQ(courses.size(), 39u) << "neither the empty first record nor an emptied name";
    EXPECT_EQ(utf8FromGbk(trimRight(courses.front())), "政治");
    EXPECT_EQ(utf8FromGbk(trimRight(courses[1])), "数学");
    EXPECT_EQ(utf8FromGbk(trimRight(courses.back())), "打扫");
}

} // namespace
} // namespace tavrin
