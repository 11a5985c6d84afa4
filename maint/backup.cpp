#include "backup.h"

#include "backup_set.h"
#include "file_bytes.h"

#include "data/program_folder.h"
#include "dbf/failure.h"
#include "dbf/native_file.h"
#include "dbf/table.h"
#include "dbf/table_paths.h"

#include <QDir>
#include <QFileInfo>

#include <vector>

namespace tavrin {

namespace {

// A file of the set written under this suffix is not yet part of it.
const QString PendingSuffix = QStringLiteral(".new");

// What a backup cut short may have left: the set's files under the pending suffix, and the temporary files
// of their atomic writes ("p#_2.$_.new.<pid>-<n>.new").
void removePendingFiles(const QString& targetFolder) {
    const QDir dir(targetFolder);
    const QStringList setNames = backupFileNames();
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        for (const QString& name : setNames)
            if (entry.startsWith(name + PendingSuffix, Qt::CaseInsensitive) &&
                entry.endsWith(PendingSuffix, Qt::CaseInsensitive)) {
                native::removeFile(dir.filePath(entry));
                break;
            }
}

struct PendingFile {
    QString pending;
    QString final;
};

class PendingSet {
  public:
    explicit PendingSet(const QString& targetFolder) : dir_(targetFolder) {}
    ~PendingSet() {
        for (const PendingFile& file : files_)
            native::removeFile(file.pending);
    }

    // The path to write `fileName` to; the file must not exist there yet.
    QString add(const QString& fileName) {
        PendingFile file{dir_.filePath(fileName + PendingSuffix), dir_.filePath(fileName)};
        files_.push_back(file);
        return file.pending;
    }

    // "p#_1.$_" leaves first, in every spelling, and comes back last: while the others are renamed the set
    // is incomplete. Each name keeps one spelling, the set's own: a restore that met two could not tell
    // which file is the backup.
    void putInPlace(const QString& lastFileName) {
        const QString last = dir_.filePath(lastFileName);
        if (!native::removeFile(last))
            refuse(last);
        removeOtherSpellings(last);
        for (const PendingFile& file : files_)
            if (file.final != last) {
                removeOtherSpellings(file.final);
                rename(file);
            }
        for (const PendingFile& file : files_)
            if (file.final == last)
                rename(file);
        files_.clear();
    }

  private:
    [[noreturn]] static void refuse(const QString& path) {
        throw Failure(FailureKind::Other, "cannot replace the backup file " + displayPath(path));
    }
    void removeOtherSpellings(const QString& path) const {
        const QString name = QFileInfo(path).fileName();
        for (const QString& spelling : spellingsOf(dir_.path(), name))
            if (QFileInfo(spelling).fileName() != name && !native::removeFile(spelling))
                refuse(spelling);
    }
    static void rename(const PendingFile& file) {
        if (!native::replaceFile(file.pending, file.final))
            refuse(file.final);
    }

    QDir dir_;
    std::vector<PendingFile> files_;
};

} // namespace

qint64 backupTableBytes(ProgramFolder& folder) {
    folder.closeAll();
    qint64 total = 0;
    for (const BackupSetMember& member : backupSet()) {
        folder.table(member.table); // a missing or damaged table fails here, before anything is counted
        total += QFileInfo(folder.tablePath(member.table)).size();
    }
    folder.closeAll();
    return total;
}

bool backupFits(ProgramFolder& folder, qint64 freeBytes) {
    return backupTableBytes(folder) <= freeBytes;
}

void writeBackupSet(ProgramFolder& folder, const QString& targetFolder) {
    folder.closeAll();
    removePendingFiles(targetFolder);
    PendingSet pending(targetFolder);
    for (const BackupSetMember& member : backupSet()) {
        Table& table = folder.table(member.table);
        if (!member.withIndex) {
            writeNewFileBytes(pending.add(backupTableFileName(member)), readFileBytes(table.path()));
            continue;
        }
        table.copyTo(pending.add(backupTableFileName(member)));
        // The copy holds the same records in the same order, so the table's own index file, brought up to
        // date when the table was opened, is the copy's index.
        writeNewFileBytes(pending.add(backupIndexFileName(member)),
                          readFileBytes(companionPath(table.path(), QStringLiteral("cdx"))));
    }
    folder.closeAll();
    pending.putInPlace(backupTableFileName(backupSet().front()));
}

} // namespace tavrin
