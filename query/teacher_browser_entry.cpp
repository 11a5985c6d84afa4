#include "teacher_browser_entry.h"

#include "teacher_browser_screen.h"
#include "teacher_weeks.h"

#include "data/program_folder.h"

namespace tavrin {

void ki32(ui::EntryContext& context) {
    context.folder.closeAll();
    TeacherBrowserScreen screen(context.mainWindow, context.folder,
                                readTeacherWeeks(context.folder.table("pcjsk")));
    screen.exec();
}

} // namespace tavrin
