#pragma once

#include "tests/support/scripted_messages.h"

#include "data/program_folder.h"
#include "data/week_grid.h"

#include <QRadioButton>
#include <QString>

#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace tavrin::test {

// The week length of the size option chosen on a print choice screen: 5, 6 or 7; 0 when none is.
inline int chosenDays(QWidget* screen) {
    const char* const options[] = {"fiveDaysOption", "sixDaysOption", "sevenDaysOption"};
    for (int days = 5; days <= 7; ++days)
        if (findAs<QRadioButton>(screen, QString::fromLatin1(options[days - 5]))->isChecked())
            return days;
    return 0;
}

// A lesson on 星期六 or 星期日 would be left off a shorter week without a word, so the size opens on the
// shortest week that shows every lesson of the school. For a lesson in the last slot of 星期五 and in
// the first and last slots of 星期六 and of 星期日: puts `cell` into that slot of one record of the
// timetable, opens the choice screen named `screen` with `open`, checks the week it opens on and cancels.
inline void expectTheSizeOpensOnTheWeekOfEveryLesson(ProgramFolder& folder, const char* timetable, int record,
                                                     const std::string& cell, const QString& screen,
                                                     const std::function<void()>& open) {
    const struct {
        int slot;
        int days;
    } cases[] = {{35, 5}, {36, 6}, {42, 6}, {43, 7}, {49, 7}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.slot);
        folder.table(timetable).setText(record, slotFieldName(each.slot), cell);
        folder.closeAll();
        runWithWindow(screen, open, [&](QWidget* choice) {
            EXPECT_EQ(chosenDays(choice), each.days);
            clickButton(choice, QStringLiteral("cancelButton"));
        });
        folder.table(timetable).setText(record, slotFieldName(each.slot), {});
    }
}

} // namespace tavrin::test
