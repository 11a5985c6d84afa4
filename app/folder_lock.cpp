#include "folder_lock.h"

#include <QDir>

namespace tavrin::app {

FolderLock::FolderLock(const QString& folderDir)
    : path_(QDir(folderDir).filePath(QStringLiteral("tavrin.lck"))) {}

FolderLock::Outcome FolderLock::tryLock() {
    native::OpenError error;
    native::File file = native::File::openForUpdate(path_, error);
    if (error == native::OpenError::Missing)
        file = native::File::openOrCreate(path_, error);
    if (error == native::OpenError::Denied)
        // A lock file that may not be written (a read-only one, copied from a disc) in a folder that may be:
        // the lock needs no write.
        file = native::File::openForReading(path_, error);
    if (error == native::OpenError::NotRegular)
        return Outcome::NotAFile;
    if (!file.isOpen()) {
        // A medium that cannot be written, or a folder that takes no new file. It is still asked whether
        // another copy holds the lock, which is the one conflict that says the program runs twice.
        file = native::File::openForReading(path_, error);
        if (error == native::OpenError::NotRegular)
            return Outcome::NotAFile;
        return file.isOpen() && !file.tryLockExclusive() ? Outcome::HeldByAnotherCopy : Outcome::CannotWrite;
    }
    if (!file.tryLockExclusive())
        return Outcome::HeldByAnotherCopy;
    file_ = std::move(file);
    return Outcome::Locked;
}

void FolderLock::unlock() {
    file_.close();
}

} // namespace tavrin::app
