#include "restore_entry.h"

#include "restore_screen.h"

#include "data/program_folder.h"

namespace tavrin {

void ki51a(ui::EntryContext& context) {
    context.folder.closeAll();
    RestoreScreen screen(context.mainWindow, context.folder);
    screen.exec();
    context.folder.closeAll();
}

} // namespace tavrin
