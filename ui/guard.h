#pragma once

#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

// No exception may unwind through Qt's frames. Every slot, event handler and entry procedure that calls
// into the core runs through runGuarded(), which hands a failure to the run-time error handler.
namespace tavrin::ui {

void runGuarded(const std::function<void()>& work);

// Wraps a callable for connect(): connect(button, &QPushButton::clicked, this, guarded([this] { ... }));
// The callable takes either the signal's arguments or none.
template <typename F> auto guarded(F work) {
    return [work = std::move(work)](auto&&... args) {
        runGuarded([&] {
            if constexpr (std::is_invocable_v<F&, decltype(args)...>)
                work(std::forward<decltype(args)>(args)...);
            else
                work();
        });
    };
}

// The run-time error handler installed by the shell; runGuarded() calls it with the caught exception.
using FailureHandler = std::function<void(std::exception_ptr)>;
void setFailureHandler(FailureHandler handler);

} // namespace tavrin::ui
