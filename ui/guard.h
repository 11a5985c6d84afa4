#pragma once

#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

// No exception may unwind through Qt's frames. Every slot, event handler and entry procedure that calls
// into the core runs through runGuarded(), which hands a failure to the run-time error handler.
namespace tavrin::ui {

void runGuarded(const std::function<void()>& work);

// Calls `work` with the signal's arguments when it takes them, else with none.
template <typename F, typename... Args> void callWithSignalArguments(const F& work, Args&&... args) {
    if constexpr (std::is_invocable_v<const F&, Args...>)
        work(std::forward<Args>(args)...);
    else
        work();
}

// Wraps a callable for connect(): connect(button, &QPushButton::clicked, this, guarded([this] { ... }));
// The callable takes either the signal's arguments or none. The choice lives in a function of its own
// because clang instantiates a lambda inside a discarded branch of a generic lambda as if it were taken.
template <typename F> auto guarded(F work) {
    return [work = std::move(work)](auto&&... args) {
        runGuarded([&] { callWithSignalArguments(work, std::forward<decltype(args)>(args)...); });
    };
}

// The run-time error handler installed by the shell; runGuarded() calls it with the caught exception.
using FailureHandler = std::function<void(std::exception_ptr)>;
void setFailureHandler(FailureHandler handler);

} // namespace tavrin::ui
