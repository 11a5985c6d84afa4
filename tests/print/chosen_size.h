#pragma once

#include "tests/support/scripted_messages.h"

#include <QRadioButton>
#include <QString>

namespace tavrin::test {

// The week length of the size option chosen on a print choice screen: 5, 6 or 7; 0 when none is.
inline int chosenDays(QWidget* screen) {
    const char* const options[] = {"fiveDaysOption", "sixDaysOption", "sevenDaysOption"};
    for (int days = 5; days <= 7; ++days)
        if (findAs<QRadioButton>(screen, QString::fromLatin1(options[days - 5]))->isChecked())
            return days;
    return 0;
}

// Slots whose lesson asks for each week length: the last of 星期五, the first and last of 星期六 and of
// 星期日, with the week length that shows them.
struct LessonSlotCase {
    int slot;
    int days;
};
inline constexpr LessonSlotCase WeekendLessonCases[] = {{35, 5}, {36, 6}, {42, 6}, {43, 7}, {49, 7}};

} // namespace tavrin::test
