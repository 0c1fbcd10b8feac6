// The error barrier: where the event loop hands control to the program's
// code (a message reaching a window, a Qt event of a control, a timer tick,
// a widget's signal, a queued call), an exception that the code lets escape
// stops here. It is reported as the class library reports it (the
// application's OnException, else its error box) and the program runs on.
// An exception must never travel through Qt's event loop: a modal dialog
// would stay on the screen, "modal", with its loop gone.
#pragma once

#include <exception>
#include <type_traits>
#include <utility>

// Reports the exception in flight; call it only inside a catch block.
// Never throws.
void HandleEscapedException() noexcept;

// Runs `f` behind the barrier; false when an exception was reported.
template <class F>
bool Guarded(F&& f) noexcept {
    try {
        std::forward<F>(f)();
        return true;
    } catch (...) {
        HandleEscapedException();
        return false;
    }
}

// A Qt signal's slot behind the barrier: connect(sender, signal, context,
// GuardedSlot([this](int v) { ... })).
// A slot without parameters also serves a private signal (a timer's timeout).
template <class F, class... A>
void CallWithSignalArgs(const F& f, A&&... args) {
    // In a template of its own, so that the branch not taken is never
    // checked against F (clang checks what does not depend on the arguments).
    if constexpr (std::is_invocable_v<const F&, A...>) f(std::forward<A>(args)...);
    else f();
}

template <class F>
auto GuardedSlot(F f) {
    return [f = std::move(f)](auto&&... args) {
        Guarded([&] { CallWithSignalArgs(f, std::forward<decltype(args)>(args)...); });
    };
}
