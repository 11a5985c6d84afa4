#include "backup_entry.h"

#include "backup_screen.h"

#include "data/program_folder.h"

namespace tavrin {

void ki51(ui::EntryContext& context) {
    context.folder.closeAll();
    BackupScreen screen(context.mainWindow, context.folder);
    screen.exec();
    context.folder.closeAll();
}

} // namespace tavrin
