#pragma once

#include <string>
#include <string_view>

// The week of 49 slots (7 days of 7 periods) and the fixed-width texts of timetable cells. Every screen and
// algorithm uses these and nothing else to turn slots into days, names and keys.
namespace tavrin {

inline constexpr int DaysPerWeek = 7;
inline constexpr int PeriodsPerDay = 7;
inline constexpr int SlotsPerWeek = 49;
inline constexpr int ClassCellWidth = 14;
inline constexpr int TeacherCellWidth = 10;
inline constexpr int TeacherNameWidth = 8;
inline constexpr int CourseInCellWidth = 4;
inline constexpr int ClassCodeWidth = 4;

struct DayPeriod {
    int day;    // 1 = 星期一 ... 7 = 星期日
    int period; // 1 = 第一节 ... 7 = 第七节
    bool operator==(const DayPeriod&) const = default;
};

DayPeriod dayPeriodOfSlot(int slot);
int slotOf(int day, int period);

// Chinese numeral of 1 ... 50, UTF-8 ("十一", "二十"); empty outside that range.
std::string numeral(int number);
// Slot field name "第" + numeral + "节" (UTF-8, as table field names are): 第一节 ... 第四十九节.
const std::string& slotFieldName(int slot);
// Day label "星期一" ... "星期日" and period label "第一节" ... "第七节" (UTF-8).
std::string dayLabel(int day);
std::string periodLabel(int period);

// Slot number in two digits: "01" ... "49".
std::string twoDigits(int slot);
// Slot key: the 4-byte class code followed by the two-digit slot number.
std::string slotKey(std::string_view classCode, int slot);
// Slot number from bytes 5-6 of a key; 0 when they are not digits.
int slotOfKey(std::string_view key);

// Class cell (14 bytes): course (4) + two blanks + teacher (8). All GBK.
std::string classCell(std::string_view course, std::string_view teacher);
std::string courseOfClassCell(std::string_view cell);  // bytes 1-4, as stored
std::string teacherOfClassCell(std::string_view cell); // bytes 7-14 without trailing blanks
// Teacher cell (10 bytes): course (4) + two blanks + class code (4).
std::string teacherCell(std::string_view course, std::string_view classCode);
std::string classOfTeacherCell(std::string_view cell); // bytes 7-10

// Class codes: stage digit, grade digit, two-digit class number.
std::string gradeCode(std::string_view classCode); // bytes 1-2
// Grade name from a class name (GBK): 一(1)班 -> 小一, 初二(3)班 -> 初二.
std::string gradeName(std::string_view className);
// Stage names "小学", "初中", "高中" (GBK) and their digits "1", "2", "3"; empty when unknown.
std::string stageDigit(std::string_view stageName);
std::string stageName(std::string_view stageDigit);
// Class name from stage and 3-digit code within the stage (GBK): 初中 + "101" -> 初一(1)班.
std::string className(std::string_view stageName, std::string_view classCodeInStage);

} // namespace tavrin
