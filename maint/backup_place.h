#pragma once

#include "drive.h"

#include <QString>

namespace tavrin {

// Where a backup set goes or comes from: a drive's root, or a folder the user chose. `label` stands where
// the messages name the drive ("A:" in "A:驱动器中没有软盘！"); for a chosen folder it is the folder.
struct BackupPlace {
    QString folder;
    QString label;
};

BackupPlace drivePlace(DriveLetter letter);
BackupPlace folderPlace(const QString& folder);

} // namespace tavrin
