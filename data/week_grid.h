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

// Day and period of slot 1 ... 49 ({0, 0} outside); slot of day 1-7 and period 1-7 (0 outside).
DayPeriod dayPeriodOfSlot(int slot);
int slotOf(int day, int period);

// Chinese numeral of 1 ... 50, UTF-8 ("十一", "二十"); empty outside that range.
std::string numeral(int number);
// Slot field name "第" + numeral + "节" (UTF-8, as table field names are): 第一节 ... 第四十九节; an empty
// name outside 1 ... 49. The reference stays valid for the whole run.
const std::string& slotFieldName(int slot);
// Day label "星期一" ... "星期日" and period label "第一节" ... "第七节" (UTF-8); empty outside 1 ... 7.
std::string dayLabel(int day);
std::string periodLabel(int period);

// Slot number in two digits: "01" ... "49" (any 0 ... 99; empty outside).
std::string twoDigits(int slot);
// Slot key: the class code (filled or cut to 4 bytes) followed by the two-digit slot number.
std::string slotKey(std::string_view classCode, int slot);
// Slot number from bytes 5-6 of a key; 0 when they are not digits.
int slotOfKey(std::string_view key);

// Class cell (14 bytes): course (4) + two blanks + teacher (8). All GBK; each part is cut at a whole
// character and filled with blanks, so a longer name never leaves half a character in the cell.
std::string classCell(std::string_view course, std::string_view teacher);
std::string courseOfClassCell(std::string_view cell);  // bytes 1-4, as stored (4 bytes, blank-filled)
std::string teacherOfClassCell(std::string_view cell); // bytes 7-14 without trailing blanks
// Teacher cell (10 bytes): course (4) + two blanks + class code (4), cut and filled as above.
std::string teacherCell(std::string_view course, std::string_view classCode);
std::string classOfTeacherCell(std::string_view cell); // bytes 7-10 (4 bytes, blank-filled)

// Class codes: stage digit, grade digit, two-digit class number.
std::string gradeCode(std::string_view classCode); // bytes 1-2
// Grade name from a class name (GBK): 一(1)班 -> 小一, 初二(3)班 -> 初二. The first 4 bytes (or "小" and the
// first 2 when byte 3 is "("), cut at a whole character.
std::string gradeName(std::string_view className);
// Stage names "小学", "初中", "高中" (GBK) and their digits "1", "2", "3"; empty when unknown. Trailing
// blanks of the argument do not count.
std::string stageDigit(std::string_view stageName);
std::string stageName(std::string_view stageDigit);
// The class plan's derivation, here so that every screen derives alike. `classCodeInStage` is
// the 3-byte 班级代码 as stored (a shorter text reads as filled with blanks). Both give an empty text when
// the stage is none of the three: such a record is left unchanged.
// Full class code: stage digit + the 3 bytes: 初中 + "210" -> "2210"; 小学 + blanks -> "1" + 3 blanks.
std::string fullClassCode(std::string_view stageName, std::string_view classCodeInStage);
// Class name (GBK): prefix (none, 初, 高) + grade numeral of byte 1 ("0" or a blank -> 零) + "(" + class
// number (bytes 2-3 as a number; below 10 byte 3 alone) + ")班": 初中 + "101" -> 初一(1)班,
// 高中 + "312" -> 高三(12)班, 小学 + "100" -> 一(0)班, 小学 + blanks -> 零( )班.
std::string className(std::string_view stageName, std::string_view classCodeInStage);

} // namespace tavrin
