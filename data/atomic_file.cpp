/*
 * Replaces a file's contents by writing and syncing a new file beside it and renaming that over
 * the target, so the old contents stand until the rename; a failure once the new file exists
 * removes it and throws on.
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

[[noreturn]] void refuse(const QString& target, const char* what) {
    throw Failure(FailureKind::Other, std::string(what) + ": " + QFile::encodeName(target).toStdString());
}

} // namespace

void testing::setBeforeRenameHook(BeforeRenameHook hook) {
    beforeRenameHook() = std::move(hook);
}

native::File replaceFileContents(const QString& target, std::string_view bytes, bool lock) {
    QString temporaryPath;
    native::File file = native::createTemporaryBeside(target, temporaryPath);
    if (!file.isOpen())
        refuse(target, "cannot create a new file beside");
    try {
        if (!file.writeAt(0, bytes) || !file.sync())
            refuse(target, "cannot write the new file for");
        // The lock is taken before the rename because it belongs to the descriptor: the returned
        // file then holds the target locked from the moment the name points to it.
        if (lock && !file.tryLockExclusive())
            refuse(target, "cannot lock the new file for");
        if (beforeRenameHook())
            beforeRenameHook()(temporaryPath, target);
        if (!native::replaceFile(temporaryPath, target))
            refuse(target, "cannot rename the new file over");
    } catch (...) {
        file.close();
        native::removeFile(temporaryPath);
        throw;
    }
    if (!lock)
        file.close();
    return file;
}

} // namespace tavrin
