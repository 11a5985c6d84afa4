/*
 * Replaces a file whole by renaming a finished temporary over it, and turns refused writes into
 * typed failures. The steps run in a fixed order: write, sync, optional lock, hook, rename. A
 * throw at any of them closes and deletes the temporary before it travels on to the caller.
 */
#include "atomic_file.h"

#include "failure.h"

#include <QFile>

namespace tavrin {

namespace {

testing::BeforeRenameHook& beforeRenameHook() {
    static testing::BeforeRenameHook hook;
    return hook;
}

} // namespace

void throwWriteFailure(const QString& path, const char* what) {
    // Reads the system's last error, so no other system call may come between the refused one and
    // this.
    throw Failure(native::lastErrorIsNoRoom() ? FailureKind::DiskFullOrReadOnly : FailureKind::Other,
                  std::string(what) + ": " + QFile::encodeName(path).toStdString());
}

void testing::setBeforeRenameHook(BeforeRenameHook hook) {
    beforeRenameHook() = std::move(hook);
}

native::File replaceFileContents(const QString& target, std::string_view bytes, bool lock) {
    QString temporaryPath;
    native::File file = native::createTemporaryBeside(target, temporaryPath);
    if (!file.isOpen())
        throwWriteFailure(target, "cannot create a new file beside");
    try {
        if (!file.writeAt(0, bytes) || !file.sync())
            throwWriteFailure(target, "cannot write the new file for");
        if (lock && !file.tryLockExclusive())
            throw Failure(FailureKind::Other,
                          "cannot lock the new file for: " + QFile::encodeName(target).toStdString());
        if (beforeRenameHook())
            beforeRenameHook()(temporaryPath, target);
        if (!native::replaceFile(temporaryPath, target))
            throwWriteFailure(target, "cannot rename the new file over");
    } catch (...) {
        // The handle is closed first because some systems will not delete an open file.
        file.close();
        native::removeFile(temporaryPath);
        throw;
    }
    if (!lock)
        file.close();
    return file;
}

} // namespace tavrin
