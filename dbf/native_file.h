#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The few operating-system calls the table engine needs, in one place so that a Windows build replaces this
// file alone: an open file descriptor with positioned writes, the exclusive lock, and the rename that puts a
// new file in place of an old one.
namespace tavrin::native {

// Why a file could not be opened or created. NotRegular: something other than a plain file (a folder, a
// FIFO, a device) stands under the name; it is never opened in a way that could wait. NoRoom: the disk is
// full, or the folder or the medium cannot be written.
enum class OpenError { None, Missing, Denied, NotRegular, NoRoom, Other };

// Whether the last failed call of this file failed for want of room or of a writable medium (full disk,
// quota, read-only file system, a folder that takes no new file). Read it straight after the failure.
bool lastErrorIsNoRoom();

class File {
  public:
    File() = default;
    ~File();
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Opens an existing file for reading and writing; on failure the file is not open and `error` says why.
    static File openForUpdate(const QString& path, OpenError& error);
    // Opens an existing file for reading only (sources of a copy, memo files being checked).
    static File openForReading(const QString& path, OpenError& error);
    // Creates a new file that did not exist (fails when it does) for reading and writing.
    static File createExclusive(const QString& path);
    static File createExclusive(const QString& path, OpenError& error);
    // Opens a file for reading and writing, creating it empty when it is missing.
    static File openOrCreate(const QString& path, OpenError& error);

    bool isOpen() const { return fd_ >= 0; }
    std::int64_t size() const;
    // The whole file; false when reading fails.
    bool readAll(std::string& bytes) const;
    // Writes every byte at `offset`; false when the system refuses.
    bool writeAt(std::int64_t offset, std::string_view bytes) const;
    bool truncate(std::int64_t length) const;
    bool sync() const;
    // Starts writing the file's data to the disk without waiting (a hint; sync() is what makes it durable),
    // so that the syncs of several files that follow wait on the disk together.
    void startWriteback() const;
    // Takes the exclusive lock without waiting; false when another holder (another process, or another open
    // file of this process) has it. The lock goes with the descriptor: closing the file releases it.
    bool tryLockExclusive() const;
    void close();

  private:
    explicit File(int fd) : fd_(fd) {}
    int fd_ = -1;
};

bool exists(const QString& path);
// True when something other than a regular file (a folder, a FIFO, a device) stands under the name; false
// for a regular file and for a missing one.
bool existsAsNonRegular(const QString& path);
// Renames `from` over `to`, replacing it in one step, and makes the rename durable.
bool replaceFile(const QString& from, const QString& to);
// The same rename without making it durable: the caller syncs the folder once after several.
bool renameFile(const QString& from, const QString& to);
// Makes the names in a folder (files created, renamed, removed) durable.
bool syncFolder(const QString& dir);
// Removes a file; a missing file is no error.
bool removeFile(const QString& path);
// A fresh file beside `target` (same folder, so that a rename can replace the target), created and open.
File createTemporaryBeside(const QString& target, QString& temporaryPath);
// A fresh file whose name is made by `nameWithMark` from a mark unique to this process and call
// (".<pid>-<n>.new"), created and open; `error` says why when it is not open.
File createTemporary(const std::function<QString(const QString& mark)>& nameWithMark, QString& temporaryPath,
                     OpenError& error);
// The name that a file made by createTemporaryBeside() or createTemporary() is written for, its mark taken
// out: "items.dbf.12-3.new" -> "items.dbf", "items.12-3.new.cdx" -> "items.cdx"; nothing for a name without
// the mark. Whether the file is one of the program's own is for the caller, who knows its names.
std::optional<QString> nameBehindTemporaryMark(const QString& fileName);

// Every change to a file is reported to a test seam before it is made, so that a test can kill its process
// at any one of them (a crash between any two system calls) and look at what is left.
enum class Operation { Create, Write, Truncate, Sync, Rename, Remove, SyncFolder };

namespace testing {
using OperationHook = std::function<void(Operation operation, const QString& path)>;
void setOperationHook(OperationHook hook);
} // namespace testing

} // namespace tavrin::native
