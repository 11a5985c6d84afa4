/*
 * Opens BackupScreen through the helper openDriveScreen(), which takes the screen type.
 */
#include "backup_entry.h"

#include "backup_screen.h"

namespace tavrin {

void ki51(ui::EntryContext& context) {
    openDriveScreen<BackupScreen>(context);
}

} // namespace tavrin
