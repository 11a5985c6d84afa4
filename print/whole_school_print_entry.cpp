/*
 * Opens the whole-school print choices: closes what the folder has open, prepares the work tables
 * and runs the screen until it is closed, or warns and stops when the timetable table came out
 * empty.
 */
#include "print_entries.h"
#include "print_work_tables.h"
#include "whole_school_print_screen.h"

#include "ui/message_box.h"

#include "data/program_folder.h"
#include "data/table_names.h"

namespace tavrin {

void ki43(ui::EntryContext& context) {
    ProgramFolder& folder = context.folder;
    folder.closeAll();
    WholeSchoolLists lists = prepareWholeSchoolTables(folder);
    if (folder.table(tables::WholeSchoolTimetables).recordCount() == 0) {
        ui::messageBox(QStringLiteral("没有生成课表！"), QStringLiteral("警告"), ui::StyleOkExclamation,
                       context.mainWindow);
        return;
    }
    WholeSchoolPrintScreen screen(context.mainWindow, folder, std::move(lists));
    screen.exec();
}

} // namespace tavrin
