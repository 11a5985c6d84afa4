/*
 * Closes what the folder has open and only then asks for the four tables the replacement works on,
 * so that closeAll() cannot undo their opening.
 */
#include "teacher_replacement_entry.h"

#include "teacher_replacement_screen.h"

#include "data/program_folder.h"
#include "data/table_names.h"

namespace tavrin {

void ki25(ui::EntryContext& context) {
    ProgramFolder& folder = context.folder;
    folder.closeAll();
    for (const char* name :
         {tables::TeacherRegister, tables::PeriodPlan, tables::ClassTimetables, tables::TeacherTimetables})
        folder.table(name);
    TeacherReplacementScreen screen(context.mainWindow, folder);
    screen.exec();
}

} // namespace tavrin
