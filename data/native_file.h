#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

// The few operating-system calls the table engine needs, in one place so that a Windows build replaces this
// file alone: an open file descriptor with positioned writes, the exclusive lock, and the rename that puts a
// new file in place of an old one.
namespace tavrin::native {

enum class OpenError { None, Missing, Denied, Other };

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

    bool isOpen() const { return fd_ >= 0; }
    std::int64_t size() const;
    // The whole file; false when reading fails.
    bool readAll(std::string& bytes) const;
    // Writes every byte at `offset`; false when the system refuses.
    bool writeAt(std::int64_t offset, std::string_view bytes) const;
    bool truncate(std::int64_t length) const;
    bool sync() const;
    // Takes the exclusive lock without waiting; false when another holder (another process, or another open
    // file of this process) has it. The lock goes with the descriptor: closing the file releases it.
    bool tryLockExclusive() const;
    void close();

  private:
    explicit File(int fd) : fd_(fd) {}
    int fd_ = -1;
};

bool exists(const QString& path);
// Renames `from` over `to`, replacing it in one step, and makes the rename durable.
bool replaceFile(const QString& from, const QString& to);
// Removes a file; a missing file is no error.
bool removeFile(const QString& path);
// A fresh file beside `target` (same folder, so that a rename can replace the target), created and open.
File createTemporaryBeside(const QString& target, QString& temporaryPath);

} // namespace tavrin::native
