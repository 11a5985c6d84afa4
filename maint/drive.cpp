/*
 * Turns a drive letter into a display name and a root folder, and measures the free space at a
 * folder. A probe held for the whole process, once installed, answers in place of the real
 * storage.
 */
#include "drive.h"

#include <QFileInfo>
#include <QStorageInfo>
#include <QtGlobal>

namespace tavrin {

namespace {

testing::FreeSpaceProbe& installedProbe() {
    // Starts empty, and an empty std::function tests false, so the real storage is asked until a
    // test installs a probe.
    static testing::FreeSpaceProbe probe;
    return probe;
}

QChar letterOf(DriveLetter letter) {
    return letter == DriveLetter::A ? QLatin1Char('A') : QLatin1Char('B');
}

} // namespace

QString driveName(DriveLetter letter) {
    return QString(letterOf(letter)) + QLatin1Char(':');
}

QString driveRoot(DriveLetter letter) {
#ifdef Q_OS_WIN
    return driveName(letter) + QLatin1Char('/');
#else
    const char* variable = letter == DriveLetter::A ? "TAVRIN_DRIVE_A" : "TAVRIN_DRIVE_B";
    const QString configured = qEnvironmentVariable(variable);
    // A variable that is set but empty counts as not set.
    if (!configured.isEmpty())
        return configured;
    return letter == DriveLetter::A ? QStringLiteral("/media/floppy0") : QStringLiteral("/media/floppy1");
#endif
}

std::optional<qint64> freeBytesAt(const QString& folder) {
    if (const testing::FreeSpaceProbe& probe = installedProbe())
        return probe(folder);
    if (!QFileInfo(folder).isDir())
        return std::nullopt;
    const QStorageInfo storage(folder);
    if (!storage.isValid() || !storage.isReady())
        return std::nullopt;
    // What this user may still write, which can be less than the storage has free; Qt gives -1
    // when it cannot tell.
    const qint64 free = storage.bytesAvailable();
    if (free < 0)
        return std::nullopt;
    return free;
}

void testing::setFreeSpaceProbe(FreeSpaceProbe probe) {
    installedProbe() = std::move(probe);
}

} // namespace tavrin
