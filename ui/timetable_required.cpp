/*
 * Decides by the record count of the class timetable whether a function may go on. Only the
 * refusal closes the tables a second time; on false they stay as the count left them.
 */
#include "timetable_required.h"

#include "message_box.h"

#include "data/program_folder.h"
#include "data/table_names.h"
#include "dbf/table.h"

namespace tavrin::ui {

bool refusedWithoutTimetable(EntryContext& context) {
    ProgramFolder& folder = context.folder;
    folder.closeAll();
    if (folder.table(tables::ClassTimetables).recordCount() > 0)
        return false;
    messageBox(QStringLiteral("没有生成课表！"), QStringLiteral("警告"), StyleOkExclamation,
               context.mainWindow);
    folder.closeAll();
    return true;
}

} // namespace tavrin::ui
