#pragma once

#include <QString>
#include <QTemporaryDir>

#include <cstdint>

namespace tavrin::test {

// A file system of its own for a test: a small tmpfs mounted on a temporary folder, to be filled up or made
// read-only. Only where the test program runs in a mount namespace of its own (the test runner starts it
// through private_mounts.sh, which sets TAVRIN_PRIVATE_MOUNTS); elsewhere available() is false and the
// test skips, so that a test never mounts anything on the machine itself.
class SmallDisk {
  public:
    explicit SmallDisk(std::int64_t bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool available() const { return mounted_; }
    const QString& path() const { return path_; }
    // A folder on the disk, made when missing.
    QString folder(const QString& name) const;

    // Fills the disk up with a file of its own (outside `path()`'s folders), leaving about `freeBytes`.
    void fillLeaving(std::int64_t freeBytes);
    // Removes the filling.
    void makeRoom();
    // Makes the whole disk read-only, or writable again.
    void setReadOnly(bool readOnly);

  private:
    QTemporaryDir mountPoint_;
    QString path_;
    QString fillerPath_;
    bool mounted_ = false;
};

} // namespace tavrin::test
