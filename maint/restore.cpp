#include "restore.h"

#include "backup_set.h"
#include "checked_backup_set.h"

#include "data/program_folder.h"
#include "data/table.h"

namespace tavrin {

void replaceTablesFromBackup(ProgramFolder& folder, const CheckedBackupSet& backup) {
    folder.closeAll();
    for (const BackupSetMember& member : backupSet()) {
        folder.copy(backup.table(member.table), member.table);
        folder.table(member.table); // opened with the catalogue's tags: the index file follows the records
    }
    folder.closeAll();
}

} // namespace tavrin
