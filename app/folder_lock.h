#pragma once

#include "dbf/native_file.h"

#include <QString>

namespace tavrin::app {

// One copy of the program per program folder: an operating-system lock on the file "tavrin.lck", held for
// the whole run and released by the system when the copy ends in any way (a crash included). What the
// file holds means nothing: an empty or garbage lock file, or one another program wrote, closes nothing.
class FolderLock {
  public:
    enum class Outcome {
        Locked,
        HeldByAnotherCopy,
        CannotWrite, // the medium cannot be written (read-only, full), or the folder takes no new lock file
        NotAFile,    // a folder, FIFO or device stands under the lock file's name
    };

    explicit FolderLock(const QString& folderDir);
    Outcome tryLock();
    void unlock();

  private:
    QString path_;
    native::File file_;
};

} // namespace tavrin::app
