#include "teacher_register_entry.h"

#include "teacher_register.h"
#include "teacher_register_screen.h"

#include "data/program_folder.h"

namespace tavrin {

void ki12(ui::EntryContext& context) {
    context.folder.closeAll();
    context.folder.table("pckbz");
    prepareTeacherRegister(context.folder.table("pj"));
    TeacherRegisterScreen screen(context.mainWindow, context.folder);
    screen.exec();
}

} // namespace tavrin
