#include "guard.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace tavrin::ui {

namespace {

FailureHandler& installedHandler() {
    static FailureHandler handler;
    return handler;
}

// Before the shell installs its handler (and in tests that install none) a failure must still stop the
// program loudly rather than unwind through Qt.
void failWithoutHandler(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tavrin: unhandled failure: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "tavrin: unhandled failure\n");
    }
    std::abort();
}

} // namespace

void runGuarded(const std::function<void()>& work) {
    try {
        work();
    } catch (...) {
        const FailureHandler& handler = installedHandler();
        if (handler)
            handler(std::current_exception());
        else
            failWithoutHandler(std::current_exception());
    }
}

void setFailureHandler(FailureHandler handler) {
    installedHandler() = std::move(handler);
}

} // namespace tavrin::ui
