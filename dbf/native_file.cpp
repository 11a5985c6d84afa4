/*
 * Wraps the POSIX file calls: opening regular files, reads and writes that carry on after a
 * partial transfer, locking, renaming, syncing and temporary names. The open functions all go
 * through openWith(), which sorts errno into an OpenError, while calls that change the disk return
 * false through failed(). Both record for the current thread whether room or write permission was
 * the cause, so lastErrorIsNoRoom() must be asked on that thread before another call fails. A File
 * owns its descriptor and closes it when destroyed or assigned over.
 */
#include "native_file.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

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

// A success does not clear this, so it means something only right after a failure that sets it.
// readAll() and tryLockExclusive() do not touch it.
thread_local bool lastFailureWasNoRoom = false;

// Built at first use. It is read without a lock, so a hook must be set while no other thread is
// working with files.
testing::OperationHook& operationHook() {
    static testing::OperationHook hook;
    return hook;
}

void report(Operation operation, const QString& path) {
    if (operationHook())
        operationHook()(operation, path);
}

// A folder that may not be changed (a rename or removal refused) is write protection too.
bool isNoRoom(int error) {
    return error == ENOSPC || error == EDQUOT || error == EROFS || error == EFBIG || error == EACCES ||
           error == EPERM;
}

// Remembers why a call failed and passes its result on.
bool failed(int error) {
    lastFailureWasNoRoom = isNoRoom(error);
    // The fixed false lets a caller write `call == 0 || failed(errno)` and get both the result and
    // the recorded cause.
    return false;
}

OpenError classify(int error, bool creating) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return OpenError::Missing;
    case ENOSPC:
    case EDQUOT:
    case EROFS:
        return OpenError::NoRoom;
    case EACCES:
    case EPERM:
        // A file that may not be written is denied; a folder that takes no new file is a medium that
        // cannot be written, as a write-protected disk.
        return creating ? OpenError::NoRoom : OpenError::Denied;
    case ETXTBSY:
        return OpenError::Denied;
    case EISDIR:
    case ENXIO: // a FIFO without a writer, opened for writing without waiting
        return OpenError::NotRegular;
    default:
        return OpenError::Other;
    }
}

// Opens without waiting (a FIFO or a device would otherwise block the open itself) and refuses anything
// that is not a regular file; the descriptor then works as an ordinary blocking one.
File openWith(const QString& path, int flags, OpenError& error, File (*wrap)(int)) {
    const bool creating = (flags & O_CREAT) != 0;
    int fd;
    do {
        // O_CLOEXEC keeps the descriptor out of programs started later, and O_NOCTTY keeps a
        // terminal from becoming the controlling one. The mode 0644 counts only when the file is
        // created.
        fd = ::open(nativePath(path).constData(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        error = classify(errno, creating);
        lastFailureWasNoRoom = error == OpenError::NoRoom;
        return wrap(-1);
    }
    struct stat status {};
    // Asked of the open descriptor and not of the path, so the answer is about the very file that
    // was opened.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        error = OpenError::NotRegular;
        lastFailureWasNoRoom = false;
        return wrap(-1);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    error = OpenError::None;
    return wrap(fd);
}

} // namespace

bool lastErrorIsNoRoom() {
    return lastFailureWasNoRoom;
}

void testing::setOperationHook(OperationHook hook) {
    operationHook() = std::move(hook);
}

File::~File() {
    close();
}

File::File(File&& other) noexcept : fd_(other.fd_) {
    // The source must give the descriptor up, or both destructors would close it.
    other.fd_ = -1;
}

File& File::operator=(File&& other) noexcept {
    // Without this test a self-move would close the descriptor and lose it.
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
    return createExclusive(path, error);
}

File File::createExclusive(const QString& path, OpenError& error) {
    report(Operation::Create, path);
    // O_EXCL makes a name already taken fail with EEXIST, which createTemporary() relies on.
    return openWith(path, O_RDWR | O_CREAT | O_EXCL, error, [](int fd) { return File(fd); });
}

File File::openOrCreate(const QString& path, OpenError& error) {
    report(Operation::Create, path);
    // Without O_TRUNC, the content of an existing file is kept.
    return openWith(path, O_RDWR | O_CREAT, error, [](int fd) { return File(fd); });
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
    bytes.resize(static_cast<std::size_t>(length));
    std::size_t done = 0;
    while (done < bytes.size()) {
        // Reads at an explicit offset, so the descriptor's own position is neither used nor moved.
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
    report(Operation::Write, QString());
    std::size_t done = 0;
    while (done < bytes.size()) {
        // Carries on after a partial write: if 4096 of 10000 bytes were taken, the next call
        // writes the other 5904 at offset + 4096.
        const ssize_t put = ::pwrite(fd_, bytes.data() + done, bytes.size() - done,
                                     static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
        if (put < 0 && errno == EINTR)
            continue;
        // A result of 0 sets no errno, so it is recorded as a full disk.
        if (put <= 0)
            return failed(put < 0 ? errno : ENOSPC);
        done += static_cast<std::size_t>(put);
    }
    return true;
}

bool File::truncate(std::int64_t length) const {
    report(Operation::Truncate, QString());
    return ::ftruncate(fd_, static_cast<off_t>(length)) == 0 || failed(errno);
}

bool File::sync() const {
    report(Operation::Sync, QString());
    return ::fsync(fd_) == 0 || failed(errno);
}

void File::startWriteback() const {
#ifdef __linux__
    // Offset and length 0 cover the whole file. This starts the writing without waiting for it to
    // finish, so it does not replace sync().
    if (fd_ >= 0)
        ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
}

bool File::tryLockExclusive() const {
    int result;
    do {
        // LOCK_NB makes a lock held elsewhere return at once. The lock belongs to this opening of
        // the file, so a second opening conflicts even within the same process.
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
    // stat() follows symbolic links, so a link whose target is gone counts as missing.
    return ::stat(nativePath(path).constData(), &status) == 0;
}

bool existsAsNonRegular(const QString& path) {
    struct stat status {};
    return ::stat(nativePath(path).constData(), &status) == 0 && !S_ISREG(status.st_mode);
}

bool replaceFile(const QString& from, const QString& to) {
    if (!renameFile(from, to))
        return false;
    // The rename itself must reach the disk, or a power cut could bring the old name back.
    syncFolder(QFileInfo(to).absolutePath());
    return true;
}

bool renameFile(const QString& from, const QString& to) {
    report(Operation::Rename, to);
    // An existing `to` is replaced in one step, so its name leads to either the old file or the
    // new one. Both paths must be on the same file system.
    return ::rename(nativePath(from).constData(), nativePath(to).constData()) == 0 || failed(errno);
}

bool syncFolder(const QString& dir) {
    report(Operation::SyncFolder, dir);
    const int folderFd = ::open(nativePath(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        return failed(errno);
    // failed() takes errno here, before close() can change it.
    const bool synced = ::fsync(folderFd) == 0 || failed(errno);
    ::close(folderFd);
    return synced;
}

bool removeFile(const QString& path) {
    report(Operation::Remove, path);
    // A file that is already gone counts as removed.
    return ::unlink(nativePath(path).constData()) == 0 || errno == ENOENT || failed(errno);
}

File createTemporary(const std::function<QString(const QString& mark)>& nameWithMark, QString& temporaryPath,
                     OpenError& error) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The process id keeps running processes apart and the atomic counter keeps threads apart,
        // as in ".1234-0.new".
        temporaryPath = nameWithMark(QStringLiteral(".%1-%2.new").arg(::getpid()).arg(counter++));
        File file = File::createExclusive(temporaryPath, error);
        // Only a taken name is worth another try. EEXIST has no OpenError of its own, so errno is
        // read straight after the open.
        if (file.isOpen() || errno != EEXIST)
            return file;
    }
    // After 100 taken names the File is closed and `temporaryPath` names a file that this call did
    // not create.
    return File();
}

File createTemporaryBeside(const QString& target, QString& temporaryPath) {
    OpenError error;
    return createTemporary([&](const QString& mark) { return target + mark; }, temporaryPath, error);
}

std::optional<QString> nameBehindTemporaryMark(const QString& fileName) {
    // The mark may stand at the end or before a last extension: "a.dbf.1234-0.new" and
    // "a.1234-0.new.dbf" both give "a.dbf".
    static const QRegularExpression pattern(
        QStringLiteral("^([^/\\\\]+)\\.[0-9]+-[0-9]+\\.new(\\.[^./\\\\]+)?$"));
    const QRegularExpressionMatch match = pattern.match(fileName);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1) + match.captured(2);
}

} // namespace tavrin::native
