#include "week_grid.h"

#include "dbf/gbk_text.h"

#include <array>

namespace tavrin {

namespace {

constexpr std::array<std::string_view, 10> Digits = {"",   "一", "二", "三", "四",
                                                     "五", "六", "七", "八", "九"};
constexpr std::string_view Ten = "十";

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Bytes [from, from + length) of `text`, filled with blanks to `length` where the text is shorter: stored
// fields are blank-filled, so a trimmed argument reads as if it were filled.
std::string filledPart(std::string_view text, std::size_t from, std::size_t length) {
    std::string part = from < text.size() ? std::string(text.substr(from, length)) : std::string();
    part.resize(length, ' ');
    return part;
}

struct Stage {
    std::string_view name;   // UTF-8
    std::string_view digit;  // byte 1 of the class code
    std::string_view prefix; // class name prefix, UTF-8
};

constexpr std::array<Stage, 3> Stages = {{
    {"小学", "1", ""},
    {"初中", "2", "初"},
    {"高中", "3", "高"},
}};

const Stage* stageByName(std::string_view gbkName) {
    for (const Stage& stage : Stages)
        if (textEqual(gbkName, gbk(stage.name)))
            return &stage;
    return nullptr;
}

} // namespace

DayPeriod dayPeriodOfSlot(int slot) {
    if (slot < 1 || slot > SlotsPerWeek)
        return {0, 0};
    return {(slot - 1) / PeriodsPerDay + 1, (slot - 1) % PeriodsPerDay + 1};
}

int slotOf(int day, int period) {
    if (day < 1 || day > DaysPerWeek || period < 1 || period > PeriodsPerDay)
        return 0;
    return PeriodsPerDay * (day - 1) + period;
}

std::string numeral(int number) {
    if (number < 1 || number > 50)
        return {};
    const int tens = number / 10;
    const int units = number % 10;
    std::string text;
    if (tens >= 2)
        text += Digits[static_cast<std::size_t>(tens)];
    if (tens >= 1)
        text += Ten;
    text += Digits[static_cast<std::size_t>(units)];
    return text;
}

const std::string& slotFieldName(int slot) {
    static const std::array<std::string, SlotsPerWeek + 1> names = [] {
        std::array<std::string, SlotsPerWeek + 1> table; // index 0 stays empty: no slot 0
        for (int n = 1; n <= SlotsPerWeek; ++n)
            table[static_cast<std::size_t>(n)] = "第" + numeral(n) + "节";
        return table;
    }();
    if (slot < 1 || slot > SlotsPerWeek)
        return names[0];
    return names[static_cast<std::size_t>(slot)];
}

std::string dayLabel(int day) {
    if (day < 1 || day > DaysPerWeek)
        return {};
    // Sunday is 星期日, not the seventh numeral.
    return day == 7 ? std::string("星期日") : "星期" + numeral(day);
}

std::string periodLabel(int period) {
    if (period < 1 || period > PeriodsPerDay)
        return {};
    return slotFieldName(period);
}

std::string twoDigits(int slot) {
    if (slot < 0 || slot > 99)
        return {};
    return {static_cast<char>('0' + slot / 10), static_cast<char>('0' + slot % 10)};
}

std::string slotKey(std::string_view classCode, int slot) {
    return fitToWidth(classCode, ClassCodeWidth) + twoDigits(slot);
}

int slotOfKey(std::string_view key) {
    if (key.size() < 6 || !isDigit(key[4]) || !isDigit(key[5]))
        return 0;
    return (key[4] - '0') * 10 + (key[5] - '0');
}

std::string classCell(std::string_view course, std::string_view teacher) {
    return fitToWidth(course, CourseInCellWidth) + "  " + fitToWidth(teacher, TeacherNameWidth);
}

std::string courseOfClassCell(std::string_view cell) {
    return filledPart(cell, 0, CourseInCellWidth);
}

std::string teacherOfClassCell(std::string_view cell) {
    if (cell.size() <= 6)
        return {};
    return std::string(trimRight(cell.substr(6, TeacherNameWidth)));
}

std::string teacherCell(std::string_view course, std::string_view classCode) {
    return fitToWidth(course, CourseInCellWidth) + "  " + fitToWidth(classCode, ClassCodeWidth);
}

std::string classOfTeacherCell(std::string_view cell) {
    return filledPart(cell, 6, ClassCodeWidth);
}

std::string gradeCode(std::string_view classCode) {
    return std::string(classCode.substr(0, 2));
}

std::string gradeName(std::string_view className) {
    // A primary class name starts with a single numeral (一(1)班), so "(" stands at byte 3.
    if (className.size() >= 3 && className[2] == '(')
        return gbk("小") + cutToWidth(className, 2);
    return cutToWidth(className, 4);
}

std::string stageDigit(std::string_view stageName) {
    const Stage* stage = stageByName(stageName);
    return stage ? std::string(stage->digit) : std::string();
}

std::string stageName(std::string_view stageDigit) {
    for (const Stage& stage : Stages)
        if (textEqual(stageDigit, stage.digit))
            return gbk(stage.name);
    return {};
}

std::string fullClassCode(std::string_view stageName, std::string_view classCodeInStage) {
    const Stage* stage = stageByName(stageName);
    if (!stage)
        return {};
    return std::string(stage->digit) + filledPart(classCodeInStage, 0, 3);
}

std::string className(std::string_view stageName, std::string_view classCodeInStage) {
    const Stage* stage = stageByName(stageName);
    if (!stage)
        return {};
    const std::string code = filledPart(classCodeInStage, 0, 3);

    // Grade numeral from byte 1; "0" and a blank both read 零.
    const char gradeDigit = code[0];
    const std::string gradeNumeral = isDigit(gradeDigit) && gradeDigit != '0'
                                         ? std::string(Digits[static_cast<std::size_t>(gradeDigit - '0')])
                                         : std::string("零");

    // Class number: bytes 2-3 read as a number (leading blanks skipped, digits up to the first other
    // byte); below 10 only byte 3 is shown, so "05" gives 5, and
    // the blank code of a class that has no code yet gives a blank between the brackets.
    int value = 0;
    std::size_t position = 1;
    while (position < 3 && code[position] == ' ')
        ++position;
    while (position < 3 && isDigit(code[position]))
        value = value * 10 + (code[position++] - '0');
    const std::string classNumber = value < 10 ? code.substr(2, 1) : code.substr(1, 2);

    // The code's bytes go in as they are: only the literal parts are converted.
    return gbk(std::string(stage->prefix) + gradeNumeral + "(") + classNumber + gbk(")班");
}

} // namespace tavrin
