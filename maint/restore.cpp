#include "restore.h"

#include "backup_set.h"
#include "checked_backup_set.h"

#include "data/catalogue.h"
#include "data/program_folder.h"
#include "dbf/table.h"
#include "dbf/table_set_commit.h"

namespace tavrin {

namespace {

// Every record of the backup, deletion marks too, into the staged table of the same fields.
void copyRecords(const Table& backup, Table& staged) {
    staged.appendFrom(backup);
    for (int number = 1; number <= backup.recordCount(); ++number)
        if (backup.isDeleted(number))
            staged.setDeleted(number, true);
}

} // namespace

void replaceTablesFromBackup(ProgramFolder& folder, const CheckedBackupSet& backup) {
    folder.closeAll();
    // All eight go in one commit: a crash or a full disk leaves the school as it was or as backed up.
    TableSetCommit commit(folder);
    for (const BackupSetMember& member : backupSet()) {
        const Table& table = backup.table(member.table);
        copyRecords(table,
                    commit.stage(member.table, {table.fields(), findTableSpec(member.table)->schema.tags}));
    }
    commit.commit();
    folder.closeAll();
}

} // namespace tavrin
