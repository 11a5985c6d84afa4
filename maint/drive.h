#pragma once

#include <QString>

#include <functional>
#include <optional>

// The removable drives the backup writes to and the restore reads from. This is the one place that knows
// how the platform names them: on Windows the drives A: and B:; elsewhere a folder for each letter, the
// environment variable TAVRIN_DRIVE_A or TAVRIN_DRIVE_B when set, else /media/floppy0 or /media/floppy1.
namespace tavrin {

enum class DriveLetter { A, B };

// "A:" or "B:", as the messages name the drive.
QString driveName(DriveLetter letter);
// The root folder of the drive.
QString driveRoot(DriveLetter letter);

// The free bytes of the storage that holds `folder`; nothing when the folder does not exist or its storage
// is not ready (a drive without a disk).
std::optional<qint64> freeBytesAt(const QString& folder);

namespace testing {
// A test seam: answers freeBytesAt() in place of the storage (an empty probe restores the real one).
using FreeSpaceProbe = std::function<std::optional<qint64>(const QString& folder)>;
void setFreeSpaceProbe(FreeSpaceProbe probe);
} // namespace testing

} // namespace tavrin
