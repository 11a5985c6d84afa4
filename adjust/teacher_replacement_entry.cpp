#include "teacher_replacement_entry.h"

#include "teacher_replacement_screen.h"

#include "data/program_folder.h"

namespace tavrin {

void ki25(ui::EntryContext& context) {
    ProgramFolder& folder = context.folder;
    folder.closeAll();
    for (const char* name : {"pj", "pckb1", "pckb2", "pcjsk"})
        folder.table(name);
    TeacherReplacementScreen screen(context.mainWindow, folder);
    screen.exec();
}

} // namespace tavrin
