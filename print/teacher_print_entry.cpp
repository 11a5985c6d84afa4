/*
 * Opens the ki42 print screen when the teacher timetables hold at least one record, and otherwise
 * shows a warning and closes the tables again. Tables left open are closed before the count is
 * taken.
 */
#include "print_entries.h"
#include "print_work_tables.h"
#include "teacher_print_screen.h"

#include "ui/message_box.h"

#include "data/program_folder.h"
#include "data/table_names.h"

namespace tavrin {

void ki42(ui::EntryContext& context) {
    ProgramFolder& folder = context.folder;
    folder.closeAll();
    if (folder.table(tables::TeacherTimetables).recordCount() == 0) {
        ui::messageBox(QStringLiteral("没有生成教师任课表！"), QStringLiteral("警告"), ui::StyleOkExclamation,
                       context.mainWindow);
        folder.closeAll();
        return;
    }
    TeacherPrintScreen screen(context.mainWindow, folder, timetableTeachers(folder));
    screen.exec();
}

} // namespace tavrin
