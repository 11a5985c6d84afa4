/*
 * Opens the restore screen through the procedure shared by the drive screens.
 */
#include "restore_entry.h"

#include "restore_screen.h"

namespace tavrin {

void ki51a(ui::EntryContext& context) {
    openDriveScreen<RestoreScreen>(context);
}

} // namespace tavrin
