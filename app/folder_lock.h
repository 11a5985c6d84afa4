#pragma once

#include <QLockFile>
#include <QString>

namespace tavrin::app {

// One copy of the program per program folder: the lock is held for the whole run, and a second copy
// started on the same folder does not get it. A lock left behind by a copy that crashed is taken over.
class FolderLock {
  public:
    explicit FolderLock(const QString& folderDir);
    bool tryLock();
    void unlock();

  private:
    QLockFile lock_;
};

} // namespace tavrin::app
