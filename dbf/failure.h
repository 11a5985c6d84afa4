#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace tavrin {

// The classes of failure that end the program through the run-time error handler. Expected conditions
// (an empty table, no room for a lesson) are never failures: the functions test for them and report them.
enum class FailureKind {
    DamagedFile,        // a table, memo or index file that cannot be parsed
    AccessDenied,       // a file held by another program (or a second copy of this one)
    DiskFullOrReadOnly, // no room on the disk, or a file, folder or medium that cannot be written
    PrinterDriver,      // the printer driver cannot be used
    NoPrinter,          // no printer is installed
    Other,              // anything else that should never happen
};

// `detail` says for whoever looks into the fault which file or field it was; `hint`, where there is one,
// is a line in UTF-8 that the user reads under the text of the failure's class: what they can do about it.
class Failure : public std::runtime_error {
  public:
    Failure(FailureKind kind, const std::string& detail, std::string hint = {})
        : std::runtime_error(detail), kind_(kind), hint_(std::move(hint)) {}
    FailureKind kind() const noexcept { return kind_; }
    const std::string& hint() const noexcept { return hint_; }

  private:
    FailureKind kind_;
    std::string hint_;
};

} // namespace tavrin
