/*
 * Opens the teacher register's screen, after giving an empty register its first record, because
 * the screen's constructor already reads a current record.
 */
#include "teacher_register_entry.h"

#include "teacher_register.h"
#include "teacher_register_screen.h"

#include "data/program_folder.h"
#include "data/table_names.h"

namespace tavrin {

void ki12(ui::EntryContext& context) {
    context.folder.closeAll();
    context.folder.table(tables::CourseCatalogue);
    prepareTeacherRegister(context.folder.table(tables::TeacherRegister));
    TeacherRegisterScreen screen(context.mainWindow, context.folder);
    screen.exec();
}

} // namespace tavrin
