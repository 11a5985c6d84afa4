/*
 * Mounts a size-limited tmpfs over a temporary folder and drives it into full and read-only states
 * with plain system calls. The constructor settles once whether the mount exists, and the
 * destructor undoes only a mount that succeeded. Filling works through one hidden file, so
 * deleting that file gives the space back.
 */
#include "small_disk.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace tavrin::test {

namespace {

bool inPrivateMountNamespace() {
    const char* flag = std::getenv("TAVRIN_PRIVATE_MOUNTS");
    return flag && std::strcmp(flag, "1") == 0;
}

} // namespace

SmallDisk::SmallDisk(std::int64_t bytes) : path_(mountPoint_.path()) {
    if (!inPrivateMountNamespace() || !mountPoint_.isValid())
        return;
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    mounted_ = ::mount("tavrin-test", QFile::encodeName(path_).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                       options.c_str()) == 0;
    fillerPath_ = QDir(path_).filePath(QStringLiteral(".filler"));
}

// The unmount runs before mountPoint_ is destroyed and removes its folder. MNT_DETACH lets it
// succeed even while files on the disk are still open.
SmallDisk::~SmallDisk() {
    if (mounted_)
        ::umount2(QFile::encodeName(path_).constData(), MNT_DETACH);
}

QString SmallDisk::folder(const QString& name) const {
    QDir(path_).mkpath(name);
    return QDir(path_).filePath(name);
}

void SmallDisk::fillLeaving(std::int64_t freeBytes) {
    makeRoom();
    const int fd = ::open(QFile::encodeName(fillerPath_).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return;
    const std::string chunk(4096, 'x');
    std::int64_t written = 0;
    // Writes until the disk refuses more, counting short writes too. The truncation below then
    // frees whole pages: for freeBytes 5000 it gives back two, 8192 bytes.
    for (;;) {
        const ssize_t put = ::write(fd, chunk.data(), chunk.size());
        if (put <= 0)
            break;
        written += put;
    }
    // Giving back whole pages leaves that much room, as tmpfs hands out space by the page.
    const std::int64_t kept = std::max<std::int64_t>(0, written - (freeBytes + 4095) / 4096 * 4096);
    (void)!::ftruncate(fd, static_cast<off_t>(kept));
    ::close(fd);
}

void SmallDisk::makeRoom() {
    ::unlink(QFile::encodeName(fillerPath_).constData());
}

// A remount replaces the mount's flags, so nosuid and nodev are repeated to keep them.
void SmallDisk::setReadOnly(bool readOnly) {
    ::mount(nullptr, QFile::encodeName(path_).constData(), nullptr,
            MS_REMOUNT | MS_NOSUID | MS_NODEV | (readOnly ? MS_RDONLY : 0), nullptr);
}

} // namespace tavrin::test
