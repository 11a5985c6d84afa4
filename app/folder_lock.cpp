#include "folder_lock.h"

#include <QDir>

namespace tavrin::app {

FolderLock::FolderLock(const QString& folderDir)
    : lock_(QDir(folderDir).filePath(QStringLiteral("tavrin.lck"))) {
    // A lock is stale only when the copy that took it is no longer running, however long this run lasts.
    lock_.setStaleLockTime(0);
}

bool FolderLock::tryLock() {
    return lock_.tryLock(0);
}

void FolderLock::unlock() {
    lock_.unlock();
}

} // namespace tavrin::app
