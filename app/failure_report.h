#pragma once

#include "dbf/failure.h"

#include <QString>

#include <exception>

namespace tavrin::app {

// What the run-time error handler tells the user about a failure: the error number of its class (55
// damaged file, 1705 access denied, 56 disk full or not writable, 1643 printer driver, 1644 no printer, 0
// anything else) and its text, with the failure's hint, where it has one, as a second line.
struct FailureReport {
    int errorNumber;
    QString text;
};

FailureReport reportOfFailure(std::exception_ptr failure);
FailureReport reportOfKind(FailureKind kind);
// The text a second copy of the program on the same folder shows before it ends.
QString accessDeniedText();
// The text of a disk without room, or a folder or medium that cannot be written (also at start-up).
QString diskFullText();

} // namespace tavrin::app
