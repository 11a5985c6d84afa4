/*
 * Pairs a backup folder with its label; a chosen folder's label shows the platform's own
 * separators.
 */
#include "backup_place.h"

#include <QDir>

namespace tavrin {

BackupPlace drivePlace(DriveLetter letter) {
    return {driveRoot(letter), driveName(letter)};
}

BackupPlace folderPlace(const QString& folder) {
    return {folder, QDir::toNativeSeparators(folder)};
}

} // namespace tavrin
