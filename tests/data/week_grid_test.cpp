/*
 * Checks the conversions between the forms a timetable takes: slot numbers and day/period pairs,
 * slot keys, numerals and field names, fixed-width cells, class codes and names. gridCases()
 * builds a table of rows that pair a call, held back in a lambda, with the bytes it must give; the
 * one test walks the table, runs the calls and compares. Numbers and pairs are turned into strings
 * first, so that one row type serves the whole table. The rows share no state, so their order is
 * free and a new check is one more row.
 */
#include "data/week_grid.h"
#include "dbf/gbk_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tavrin {
namespace {

// Writes a pair as "day/period" to fit the string column of the table: slot 8 becomes "2/1". A
// slot outside 1 to 49 is expected to give "0/0", so one comparison covers both members.
std::string text(DayPeriod dayPeriod) {
    return std::to_string(dayPeriod.day) + "/" + std::to_string(dayPeriod.period);
}

// Every operation of the week grid in one table: what is asked, the result as bytes, and the expected
// bytes. Results of the GBK operations are compared byte for byte; literals are written in UTF-8 and
// turned into GBK with gbk(), so that a cut that leaves half a character shows up.
struct GridCase {
    std::string what;
    // Held as a callable, not as a ready value, so that the operation runs inside the test loop,
    // after the row's trace is set.
    std::function<std::string()> actual;
    std::string expected;
};

// A week has 7 days of 7 periods, so slot = (day - 1) * 7 + period: Saturday's first period is 5 *
// 7 + 1 = 36, Sunday's last 6 * 7 + 7 = 49. Input outside the grid gives zeros or an empty string,
// not an exception. Numerals go up to 50, one further than the slot fields. A slot key is the
// class code filled to 4 bytes plus two digits.
std::vector<GridCase> gridCases() {
    // A class cell is 14 bytes: course in 4, two blanks, teacher in 8. The teacher A欧阳明华 takes 1 +
    // 4 * 2 = 9 bytes; a cut at 8 would halve 华, so 7 bytes stay and a blank fills the eighth. A
    // teacher cell is 10 bytes: course in 4, two blanks, class code in 4. In className the first
    // digit picks the grade and the other two give the class number without its leading zero: 小学
    // with 105 is 一(5)班.
    return {
        // Slot <-> day and period.
        {"slot 7 is Monday's seventh period", [] { return text(dayPeriodOfSlot(7)); }, "1/7"},
        {"slot 8 is Tuesday's first period", [] { return text(dayPeriodOfSlot(8)); }, "2/1"},
        {"slot 36 is Saturday's first period", [] { return text(dayPeriodOfSlot(36)); }, "6/1"},
        {"slot 49 is Sunday's seventh period", [] { return text(dayPeriodOfSlot(49)); }, "7/7"},
        {"slot 0 has no day", [] { return text(dayPeriodOfSlot(0)); }, "0/0"},
        {"slot 50 has no day", [] { return text(dayPeriodOfSlot(50)); }, "0/0"},
        {"Monday period 7 is slot 7", [] { return std::to_string(slotOf(1, 7)); }, "7"},
        {"Tuesday period 1 is slot 8", [] { return std::to_string(slotOf(2, 1)); }, "8"},
        {"Saturday period 1 is slot 36", [] { return std::to_string(slotOf(6, 1)); }, "36"},
        {"Sunday period 7 is slot 49", [] { return std::to_string(slotOf(7, 7)); }, "49"},
        {"day 8 has no slot", [] { return std::to_string(slotOf(8, 1)); }, "0"},
        // Two-digit slot numbers and slot keys.
        {"slot 9 is keyed 09", [] { return slotKey("2101", 9); }, "210109"},
        {"slot 10 is keyed 10", [] { return slotKey("2101", 10); }, "210110"},
        {"a short class code is filled in the key", [] { return slotKey("21", 7); }, "21  07"},
        {"slot of key 09", [] { return std::to_string(slotOfKey("210109")); }, "9"},
        {"slot of key 49", [] { return std::to_string(slotOfKey("310249")); }, "49"},
        {"a key without digits has slot 0", [] { return std::to_string(slotOfKey("2101  ")); }, "0"},
        {"a short key has slot 0", [] { return std::to_string(slotOfKey("2101")); }, "0"},
        {"two digits of 1", [] { return twoDigits(1); }, "01"},
        // Numerals and slot field names (UTF-8).
        {"numeral 10", [] { return numeral(10); }, "十"},
        {"numeral 11", [] { return numeral(11); }, "十一"},
        {"numeral 20", [] { return numeral(20); }, "二十"},
        {"numeral 35", [] { return numeral(35); }, "三十五"},
        {"numeral 49", [] { return numeral(49); }, "四十九"},
        {"numeral 50", [] { return numeral(50); }, "五十"},
        {"no numeral for 0", [] { return numeral(0); }, ""},
        {"no numeral for 51", [] { return numeral(51); }, ""},
        {"slot field 1", [] { return slotFieldName(1); }, "第一节"},
        {"slot field 8", [] { return slotFieldName(8); }, "第八节"},
        {"slot field 10", [] { return slotFieldName(10); }, "第十节"},
        {"slot field 49", [] { return slotFieldName(49); }, "第四十九节"},
        {"no slot field 50", [] { return slotFieldName(50); }, ""},
        {"day 1 label", [] { return dayLabel(1); }, "星期一"},
        {"day 7 label", [] { return dayLabel(7); }, "星期日"},
        {"period 7 label", [] { return periodLabel(7); }, "第七节"},
        // Class cells (GBK).
        {"two-character course and short teacher", [] { return classCell(gbk("语文"), gbk("王明")); },
         gbk("语文  王明    ")},
        {"one-character course leaves bytes 3-4 blank", [] { return classCell(gbk("体"), gbk("李")); },
         gbk("体    李      ")},
        {"an 8-byte teacher fills the cell", [] { return classCell(gbk("数学"), gbk("欧阳明华")); },
         gbk("数学  欧阳明华")},
        {"a longer teacher is cut at a character", [] { return classCell(gbk("数学"), gbk("欧阳明华子")); },
         gbk("数学  欧阳明华")},
        {"a cut that would split a character leaves a blank",
         [] { return classCell(gbk("数学"), gbk("A欧阳明华")); }, gbk("数学  A欧阳明 ")},
        {"a longer course is cut at a character", [] { return classCell(gbk("A语文"), gbk("王")); },
         gbk("A语   王      ")},
        {"lesson without teacher", [] { return classCell(gbk("班会"), ""); }, gbk("班会          ")},
        {"course of a class cell", [] { return courseOfClassCell(gbk("体    李      ")); }, gbk("体  ")},
        {"teacher of a class cell", [] { return teacherOfClassCell(gbk("语文  王明    ")); }, gbk("王明")},
        {"teacher of a full class cell", [] { return teacherOfClassCell(gbk("数学  欧阳明华")); },
         gbk("欧阳明华")},
        {"teacher of an empty cell", [] { return teacherOfClassCell(std::string(14, ' ')); }, ""},
        {"teacher of a lesson without teacher", [] { return teacherOfClassCell(gbk("班会          ")); }, ""},
        {"teacher of an empty text", [] { return teacherOfClassCell(""); }, ""},
        // Teacher cells.
        {"teacher cell", [] { return teacherCell(gbk("数学"), "2101"); }, gbk("数学  2101")},
        {"class of a teacher cell", [] { return classOfTeacherCell(gbk("数学  2101")); }, "2101"},
        {"class of a free teacher cell", [] { return classOfTeacherCell(std::string(10, ' ')); }, "    "},
        // Class codes, grades and stages.
        {"grade code", [] { return gradeCode("2310"); }, "23"},
        {"grade of a primary class", [] { return gradeName(gbk("二(3)班")); }, gbk("小二")},
        {"grade of a junior class", [] { return gradeName(gbk("初三(2)班")); }, gbk("初三")},
        {"grade of a senior class", [] { return gradeName(gbk("高一(10)班")); }, gbk("高一")},
        {"stage digit of 小学", [] { return stageDigit(gbk("小学")); }, "1"},
        {"stage digit of 高中", [] { return stageDigit(gbk("高中")); }, "3"},
        {"no stage digit for a blank stage", [] { return stageDigit("    "); }, ""},
        {"stage of digit 2", [] { return stageName("2"); }, gbk("初中")},
        {"full code 小学 105", [] { return fullClassCode(gbk("小学"), "105"); }, "1105"},
        {"full code 初中 210", [] { return fullClassCode(gbk("初中"), "210"); }, "2210"},
        {"full code before a code is typed", [] { return fullClassCode(gbk("高中"), "   "); }, "3   "},
        {"no full code for a blank stage", [] { return fullClassCode("    ", "105"); }, ""},
        {"name 小学 105", [] { return className(gbk("小学"), "105"); }, gbk("一(5)班")},
        {"name 初中 101", [] { return className(gbk("初中"), "101"); }, gbk("初一(1)班")},
        {"name 初中 210", [] { return className(gbk("初中"), "210"); }, gbk("初二(10)班")},
        {"name 高中 312", [] { return className(gbk("高中"), "312"); }, gbk("高三(12)班")},
        {"code 100 gives class 0", [] { return className(gbk("小学"), "100"); }, gbk("一(0)班")},
        {"code 000 gives grade 零", [] { return className(gbk("小学"), "000"); }, gbk("零(0)班")},
        {"a blank grade gives 零", [] { return className(gbk("小学"), " 12"); }, gbk("零(12)班")},
        {"no code yet", [] { return className(gbk("初中"), "   "); }, gbk("初零( )班")},
        {"no name for a blank stage", [] { return className("    ", "105"); }, ""},
    };
}

// EXPECT_EQ does not end the test, so one run reports the failing rows together. An exception from
// a row does end it and leaves the later rows unchecked.
TEST(WeekGridTest, EveryOperationGivesItsTableValue) {
    for (const GridCase& gridCase : gridCases()) {
        SCOPED_TRACE(gridCase.what);
        const std::string actual = gridCase.actual();
        // The comparison is on raw bytes, padding blanks included; the conversion to UTF-8 serves
        // the message alone.
        EXPECT_EQ(actual, gridCase.expected) << "as text: \"" << utf8FromGbk(actual) << "\" instead of \""
                                             << utf8FromGbk(gridCase.expected) << "\"";
    }
}

} // namespace
} // namespace tavrin
