/*
 * Makes the handler for escaped failures: it logs the detail to stderr, shows the user the text
 * and then ends the program.
 */
#include "runtime_error_handler.h"

#include "failure_report.h"

#include "ui/notice.h"

#include <QPointer>
#include <QWidget>

#include <cstdio>
#include <stdexcept>

namespace tavrin::app {

namespace {

// The detail (which file, which field) is for whoever looks into the fault afterwards.
void logFailure(const FailureReport& report, std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tavrin: error %d: %s\n", report.errorNumber, error.what());
    } catch (...) {
        // What is not a std::exception has no what(), so only the number is logged.
        std::fprintf(stderr, "tavrin: error %d\n", report.errorNumber);
    }
}

} // namespace

ui::FailureHandler makeRuntimeErrorHandler(QWidget* mainWindow, std::function<void()> endProgram) {
    // Becomes null when the window is destroyed, so a handler kept longer than the window holds no
    // dangling pointer.
    const QPointer<QWidget> over = mainWindow;
    return [over, endProgram = std::move(endProgram)](std::exception_ptr failure) {
        const FailureReport report = reportOfFailure(failure);
        logFailure(report, failure);
        ui::showNoticeUntilKeyOrClick(report.text, over);
        endProgram();
    };
}

} // namespace tavrin::app
