/*
 * Reads and writes whole files through the native file layer and throws on failure, so a call that
 * returns has handled all the bytes.
 */
#include "file_bytes.h"

#include "dbf/atomic_file.h"
#include "dbf/failure.h"
#include "dbf/native_file.h"

#include <QDir>
#include <QFile>

namespace tavrin {

std::string displayPath(const QString& path) {
    return QFile::encodeName(QDir::toNativeSeparators(path)).toStdString();
}

std::string readFileBytes(const QString& path) {
    native::OpenError error;
    const native::File file = native::File::openForReading(path, error);
    std::string bytes;
    if (!file.isOpen() || !file.readAll(bytes))
        throw Failure(error == native::OpenError::Denied ? FailureKind::AccessDenied : FailureKind::Other,
                      "cannot read " + displayPath(path));
    return bytes;
}

void writeNewFileBytes(const QString& path, const std::string& bytes) {
    native::OpenError error;
    // Exclusive creation fails when the file exists, so no earlier content is overwritten.
    native::File file = native::File::createExclusive(path, error);
    // The first failing step stops the rest; the normal return comes only after sync() has
    // succeeded.
    if (!file.isOpen() || !file.writeAt(0, bytes) || !file.sync())
        throwWriteFailure(path, "cannot write");
}

} // namespace tavrin
