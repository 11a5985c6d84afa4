#pragma once

#include "native_file.h"

#include <QString>

#include <functional>
#include <string_view>

namespace tavrin {

// Puts `bytes` in place of the file `target` so that a crash at any moment leaves either the old file or the
// new one: the bytes go to a new file beside the target, are synced, and the new file is renamed over the
// target. With `lock` the new file is locked before the rename and returned open, so that a table being
// rewritten is never unlocked; otherwise the returned file is closed. Throws Failure(Other) when the
// system refuses (the target is then untouched and the new file removed).
native::File replaceFileContents(const QString& target, std::string_view bytes, bool lock);

// Throws the failure of a write to `path` that the system refused just now: Failure(DiskFullOrReadOnly) for
// a full disk or a medium or folder that cannot be written, else Failure(Other). `what` says what was done.
[[noreturn]] void throwWriteFailure(const QString& path, const char* what);

namespace testing {
// A test seam: called after the new file is written and synced and before it is renamed over the target.
// A test throws from it (or damages the new file first) to stand for a crash at that moment.
using BeforeRenameHook = std::function<void(const QString& newFile, const QString& target)>;
void setBeforeRenameHook(BeforeRenameHook hook);
} // namespace testing

} // namespace tavrin
