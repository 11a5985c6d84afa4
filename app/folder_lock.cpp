#include "folder_lock.h"

#include <QDir>

namespace tavrin::app {

FolderLock::FolderLock(const QString& folderDir)
    : path_(QDir(folderDir).filePath(QStringLiteral("tavrin.lck"))) {}

FolderLock::Outcome FolderLock::tryLock() {
    native::OpenError error;
    native::File file = native::File::openOrCreate(path_, error);
    if (error == native::OpenError::NotRegular)
        return Outcome::NotAFile;
    if (!file.isOpen()) {
        // A folder that takes nothing new, or a lock file that may not be written. It is still asked whether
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
