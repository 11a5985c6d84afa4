/*
 * Runs the teacher timetable browser as a modal screen: the folder's tables are closed first, then
 * the teachers' weeks are taken from the teacher timetable and handed over.
 */
#include "teacher_browser_entry.h"

#include "teacher_browser_screen.h"

#include "data/program_folder.h"
#include "data/table_names.h"
#include "data/timetable_weeks.h"

namespace tavrin {

void ki32(ui::EntryContext& context) {
    context.folder.closeAll();
    TeacherBrowserScreen screen(context.mainWindow, context.folder,
                                teacherWeeksOf(context.folder.table(tables::TeacherTimetables)));
    screen.exec();
}

} // namespace tavrin
