#include "about_screen.h"
#include "help_entries.h"

#include "data/program_folder.h"

namespace tavrin::help {

void ki63(ui::EntryContext& context) {
    context.folder.closeAll();
    // The box is not modal: the user may go on working while it stays on top. Asked again, the one on
    // screen comes to the front instead of a second box.
    if (auto* open = context.mainWindow->findChild<AboutScreen*>(QStringLiteral("start"))) {
        open->raise();
        open->activateWindow();
        return;
    }
    auto* about = new AboutScreen(context.mainWindow, context.folder);
    about->show();
}

} // namespace tavrin::help
