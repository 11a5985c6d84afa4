#pragma once

#include <QString>

#include <string>

namespace tavrin {

// A whole file's bytes; a file that cannot be read is Failure(AccessDenied) when the system refuses
// access, else Failure(Other).
std::string readFileBytes(const QString& path);
// Writes a file that must not exist yet and makes its bytes durable; Failure(DiskFullOrReadOnly) for a full
// or write-protected disk, Failure(Other) when the system refuses for another reason.
void writeNewFileBytes(const QString& path, const std::string& bytes);

// A path as a message or failure names it.
std::string displayPath(const QString& path);

} // namespace tavrin
