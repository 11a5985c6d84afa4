/*
 * Closes all tables, then opens the help table before running the browser modally, so that a
 * failure to open it comes before any screen.
 */
#include "help_entries.h"
#include "help_menu_screen.h"

#include "data/program_folder.h"
#include "data/table_names.h"

namespace tavrin::help {

void ki61(ui::EntryContext& context) {
    context.folder.closeAll();
    context.folder.table(tables::HelpTexts);
    HelpMenuScreen screen(context.mainWindow, context.folder);
    screen.exec();
}

} // namespace tavrin::help
