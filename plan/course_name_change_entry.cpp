/*
 * Closes the folder's tables, fetches the two the screen works with, then runs the screen until
 * the user ends it.
 */
#include "course_name_change_entry.h"

#include "course_name_change_screen.h"

#include "data/program_folder.h"
#include "data/table_names.h"

namespace tavrin {

void ki55(ui::EntryContext& context) {
    ProgramFolder& folder = context.folder;
    folder.closeAll();
    folder.table(tables::CourseCatalogue);
    folder.table(tables::PeriodPlan);
    CourseNameChangeScreen screen(context.mainWindow, folder);
    screen.exec();
}

} // namespace tavrin
