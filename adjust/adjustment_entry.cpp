/*
 * Builds the hand adjustment screen only when refusedWithoutTimetable() lets it through, and asks
 * for both teacher tables first, so that an exception from table() comes before the window exists.
 */
#include "adjustment_entry.h"

#include "adjustment_screen.h"

#include "ui/timetable_required.h"

#include "data/program_folder.h"
#include "data/table_names.h"
#include "dbf/table.h"

namespace tavrin {

void ki24(ui::EntryContext& context) {
    if (ui::refusedWithoutTimetable(context))
        return;
    ProgramFolder& folder = context.folder;
    folder.table(tables::TeacherTimetables);
    folder.table(tables::TeacherWeekView);
    AdjustmentScreen screen(context.mainWindow, folder);
    screen.exec();
}

} // namespace tavrin
