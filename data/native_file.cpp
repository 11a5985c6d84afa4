/*
 * Opens, reads, writes, locks and renames files through POSIX calls and reports failures as return
 * values, not exceptions. The three ways to open a file go through openWith(), which yields an
 * open File or one holding -1. A File owns its descriptor until it is closed or moved from. Reads
 * and writes name their offset, so they do not depend on a current file position.
 */
#include "native_file.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>

namespace tavrin::native {

namespace {

QByteArray nativePath(const QString& path) {
    return QFile::encodeName(path);
}

OpenError classify(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return OpenError::Missing;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
        return OpenError::Denied;
    default:
        return OpenError::Other;
    }
}

// The caller passes `wrap` because File's constructor from a descriptor is private and only File's
// own members can reach it; a failed opening is wrapped as -1.
File openWith(const QString& path, int flags, OpenError& error, File (*wrap)(int)) {
    int fd;
    do {
        fd = ::open(nativePath(path).constData(), flags | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        error = classify(errno);
        return wrap(-1);
    }
    struct stat status {};
    // Opening a folder for reading succeeds on Linux, and devices and pipes can open too, so
    // whatever is not a regular file is closed again and reported as Other.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        error = OpenError::Other;
        return wrap(-1);
    }
    error = OpenError::None;
    return wrap(fd);
}

} // namespace

File::~File() {
    close();
}

File::File(File&& other) noexcept : fd_(other.fd_) {
    // Without this both objects would close the same descriptor.
    other.fd_ = -1;
}

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

File File::openForUpdate(const QString& path, OpenError& error) {
    return openWith(path, O_RDWR, error, [](int fd) { return File(fd); });
}

File File::openForReading(const QString& path, OpenError& error) {
    return openWith(path, O_RDONLY, error, [](int fd) { return File(fd); });
}

File File::createExclusive(const QString& path) {
    OpenError error;
    return openWith(path, O_RDWR | O_CREAT | O_EXCL, error, [](int fd) { return File(fd); });
}

std::int64_t File::size() const {
    struct stat status {};
    if (fd_ < 0 || ::fstat(fd_, &status) != 0)
        return -1;
    return status.st_size;
}

bool File::readAll(std::string& bytes) const {
    const std::int64_t length = size();
    if (length < 0)
        return false;
    // The length is taken once, so bytes appended while reading are left out.
    bytes.resize(static_cast<std::size_t>(length));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::pread(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            bytes.resize(done); // the file shrank under us; the parser judges what is left
            return got == 0;
        }
        done += static_cast<std::size_t>(got);
    }
    return true;
}

bool File::writeAt(std::int64_t offset, std::string_view bytes) const {
    // pwrite may take fewer bytes than asked: if 4 of 10 are written, the next turn writes the
    // other 6 at offset + 4. After false, part of the bytes may already be in the file.
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::pwrite(fd_, bytes.data() + done, bytes.size() - done,
                                     static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        done += static_cast<std::size_t>(put);
    }
    return true;
}

bool File::truncate(std::int64_t length) const {
    return ::ftruncate(fd_, static_cast<off_t>(length)) == 0;
}

bool File::sync() const {
    return ::fsync(fd_) == 0;
}

bool File::tryLockExclusive() const {
    int result;
    do {
        result = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

void File::close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

bool exists(const QString& path) {
    struct stat status {};
    return ::stat(nativePath(path).constData(), &status) == 0;
}

bool replaceFile(const QString& from, const QString& to) {
    // rename works only within one file system, which is why new files are made beside their
    // target.
    if (::rename(nativePath(from).constData(), nativePath(to).constData()) != 0)
        return false;
    // The rename itself must reach the disk, or a power cut could bring the old name back.
    const QByteArray folder = nativePath(QFileInfo(to).absolutePath());
    const int folderFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}

bool removeFile(const QString& path) {
    return ::unlink(nativePath(path).constData()) == 0 || errno == ENOENT;
}

File createTemporaryBeside(const QString& target, QString& temporaryPath) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryPath = target + QStringLiteral(".%1-%2.new").arg(::getpid()).arg(counter++);
        File file = File::createExclusive(temporaryPath);
        if (file.isOpen())
            return file;
        // errno still comes from the failed creation, so nothing that may change it can be put in
        // between. A name already taken is worth another number; other errors end the attempts,
        // and the caller gets a File that is not open.
        if (errno != EEXIST)
            break;
    }
    return File();
}

} // namespace tavrin::native
