/*
 * Exercises the class plan on tables in the fixture's folder: entering a class's code, stage and
 * name, then sorting, listing and removing classes. A typed code is normalised to three
 * characters, gets the stage digit in front to form the key, and yields the class name. Where the
 * stored result matters, a test closes the folder's tables and fetches the class plan again, so
 * that it reads the files. Chinese text goes to the class-plan functions as GBK, while fieldText
 * gives it back as UTF-8 without the padding blanks.
 */
#include "plan/class_plan.h"

#include "tests/plan/class_code_cases.h"
#include "tests/support/folder_fixture.h"
#include "tests/support/temp_folder.h"

#include "data/program_folder.h"
#include "data/table_names.h"
#include "dbf/gbk_text.h"
#include "dbf/table.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using test::appendRows;
using test::fieldText;

// Joins code and name with one blank, so two classes with the same code can still be told apart,
// and a class without a name gives "1102 " with the blank left at its end.
std::vector<std::string> keysInStoredOrder(const Table& table) {
    std::vector<std::string> keys;
    for (int record : table.order())
        keys.push_back(fieldText(table, record, fields::ClassCode) + " " +
                       fieldText(table, record, fields::ClassName));
    return keys;
}

class ClassPlanTest : public test::FolderFixture {
  protected:
    // Bound once, when the fixture is built. After folder.closeAll() the tests fetch the table
    // from the folder again instead of using this reference.
    Table& classPlan = folder.table(tables::ClassPlan);
};

TEST_F(ClassPlanTest, CodeLeftIsNormalisedAndKeyAndNameDerivedFromIt) {
    for (const test::ClassCodeCase& c : test::classCodeCases()) {
        const int record = appendClass(classPlan, gbk(c.stage));
        enterClassCode(classPlan, record, c.typed);
        EXPECT_EQ(classPlan.text(record, fields::ClassCodeInStage), c.code)
            << c.stage << " \"" << c.typed << "\"";
        EXPECT_EQ(classPlan.text(record, fields::ClassCode), c.key) << c.stage << " \"" << c.typed << "\"";
        EXPECT_EQ(fieldText(classPlan, record, fields::ClassName), c.name)
            << c.stage << " \"" << c.typed << "\"";
    }
}

TEST_F(ClassPlanTest, NormalisationFollowsTheFirstMatchingRule) {
    // The first character is the grade and the last two are the class number. "45" is therefore
    // grade 4, class 5 and becomes "405", while "7" is filled up to "700". A blank grade is kept:
    // in " 1 " the digit moves to the end behind a zero, giving " 01". Three characters that end
    // in a digit stay as typed, blanks included.
    const std::pair<std::string, std::string> cases[] = {
        {"", "000"},    {"   ", "000"}, {"7", "700"},   {"7  ", "700"}, {"45", "405"},
        {"1 2", "1 2"}, {" 1 ", " 01"}, {"  3", "  3"}, {"123", "123"},
    };
    for (const auto& [typed, normalised] : cases)
        EXPECT_EQ(normalisedClassCode(typed), normalised) << '"' << typed << '"';
}

TEST_F(ClassPlanTest, StageClickRewritesKeyAndNameAndOverwritesAHandTypedName) {
    const int record = appendClass(classPlan, gbk("初中"));
    // Stage clicked before any code is typed: stage digit and three blanks, a blank class number.
    chooseStage(classPlan, record, gbk("初中"));
    EXPECT_EQ(classPlan.text(record, fields::ClassCode), "2   ");
    // The blank grade is named 零 and the blank class number stays a blank between the brackets.
    EXPECT_EQ(fieldText(classPlan, record, fields::ClassName), "初零( )班");

    enterClassCode(classPlan, record, "203");
    enterClassName(classPlan, record, gbk("  实验班 "));
    EXPECT_EQ(fieldText(classPlan, record, fields::ClassName), "实验班");
    // U+3000, the full-width blank, is trimmed like an ordinary one.
    enterClassName(classPlan, record, gbk("\u3000实验二班\u3000"));
    EXPECT_EQ(fieldText(classPlan, record, fields::ClassName), "实验二班");
    chooseStage(classPlan, record, gbk("高中"));
    EXPECT_EQ(fieldText(classPlan, record, fields::Stage), "高中");
    // Only the stage digit changes, from 2 to 3; the code 203 stays and the name is derived from
    // it afresh.
    EXPECT_EQ(classPlan.text(record, fields::ClassCode), "3203");
    EXPECT_EQ(fieldText(classPlan, record, fields::ClassName), "高二(3)班");
}

TEST_F(ClassPlanTest, CodeCellLeftUnchangedKeepsAHandTypedName) {
    // Record 1 is finished and has a name typed by hand, record 2 has a stage but no code, and
    // record 3 has a code but no stage.
    appendRows(classPlan,
               {{{fields::Stage, "小学"},
                 {fields::ClassCodeInStage, "203"},
                 {fields::ClassCode, "1203"},
                 {fields::ClassName, "实验班"}},
                {{fields::Stage, "小学"}},
                {{fields::ClassCodeInStage, "1"}, {fields::ClassCode, "9999"}, {fields::ClassName, "旧班"}}});
    for (int record = 1; record <= 3; ++record)
        leaveClassCode(classPlan, record);
    // A finished code, passed through or typed again as it was, keeps the name typed by hand.
    enterClassCode(classPlan, 1, "203");
    EXPECT_EQ(fieldText(classPlan, 1, fields::ClassName), "实验班");
    // 204 differs from the stored 203, so this time the name is derived again and 实验班 is lost.
    enterClassCode(classPlan, 1, "204");
    EXPECT_EQ(fieldText(classPlan, 1, fields::ClassName), "二(4)班");
    // A new class left blank gets its code, key and name.
    EXPECT_EQ(classPlan.text(2, fields::ClassCode), "1000");
    EXPECT_EQ(fieldText(classPlan, 2, fields::ClassName), "零(0)班");
    // Without a known stage only the code is normalised.
    EXPECT_EQ(classPlan.text(3, fields::ClassCodeInStage), "100");
    EXPECT_EQ(classPlan.text(3, fields::ClassCode), "9999");
    EXPECT_EQ(fieldText(classPlan, 3, fields::ClassName), "旧班");
}

TEST_F(ClassPlanTest, HandTypedNameIsTrimmedAndCutAtAWholeCharacter) {
    const int record = appendClass(classPlan, gbk("小学"));
    // 11 bytes: a cut at 10 would fall in the middle of 班.
    enterClassName(classPlan, record, gbk(" ab高三(1)班"));
    // Read back with text(), which keeps the padding: 班 is dropped whole, leaving 9 bytes and one
    // blank to fill the field of 10.
    folder.closeAll();
    EXPECT_EQ(folder.table(tables::ClassPlan).text(record, fields::ClassName), gbk("ab高三(1)") + " ");
}

TEST_F(ClassPlanTest, EntrySortStoresClassesInKeyOrderWithAUsableIndex) {
    // The two classes with code 2101 differ only in name, which shows that equal keys keep the
    // order they were entered in.
    appendRows(classPlan,
               {
                   {{fields::Stage, "初中"}, {fields::ClassCode, "2101"}, {fields::ClassName, "初一(1)班"}},
                   {{fields::Stage, "小学"}, {fields::ClassCode, "1302"}, {fields::ClassName, "三(2)班"}},
                   {{fields::Stage, "初中"}, {fields::ClassCode, "2101"}, {fields::ClassName, "重复"}},
                   {{fields::Stage, "小学"}, {fields::ClassCode, "1105"}, {fields::ClassName, "一(5)班"}},
               });
    Table& sorted = sortClassPlan(folder);
    const std::vector<std::string> expected = {"1105 一(5)班", "1302 三(2)班", "2101 初一(1)班", "2101 重复"};
    EXPECT_EQ(keysInStoredOrder(sorted), expected);
    // seek gives a record number counted from 1, and for a duplicate key the first of its records,
    // here 3 and not 4.
    EXPECT_EQ(sorted.seek(fields::ClassCode, "1302"), 2);
    EXPECT_EQ(sorted.seek(fields::ClassCode, "2101"), 3);
    EXPECT_FALSE(folder.tableExists(tables::ClassPlanInCodeOrder));

    // The file itself holds the new order, and a class added now is found through the index.
    folder.closeAll();
    Table& reopened = folder.table(tables::ClassPlan);
    EXPECT_EQ(keysInStoredOrder(reopened), expected);
    // The new class is stored last, as record 5, but its key 1201 puts it between 1105 and 1302 in
    // the list below.
    enterClassCode(reopened, appendClass(reopened, gbk("小学")), "201");
    EXPECT_EQ(reopened.seek(fields::ClassCode, "1201"), 5);
    EXPECT_EQ(listedClasses(reopened), (std::vector<int>{1, 5, 2, 3, 4}));
}

TEST_F(ClassPlanTest, DeletedClassesAreUnlistedAndRemovedForGood) {
    appendRows(classPlan,
               {{{fields::ClassCode, "1102"}}, {{fields::ClassCode, "1101"}}, {{fields::ClassCode, "1103"}}});
    // This only marks record 2: the class drops out of the list at once, but its record stays
    // until removeDeletedClasses.
    classPlan.setDeleted(2, true);
    EXPECT_EQ(listedClasses(classPlan), (std::vector<int>{1, 3}));
    removeDeletedClasses(classPlan);
    folder.closeAll();
    EXPECT_EQ(keysInStoredOrder(folder.table(tables::ClassPlan)),
              (std::vector<std::string>{"1102 ", "1103 "}));
}

} // namespace
} // namespace tavrin
