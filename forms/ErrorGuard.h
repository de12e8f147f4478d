#pragma once
// Where the program's errors stop. Every boundary between the program's code and the
// system (window procedures, the modal loop, the program start, the keyboard preview)
// runs its work through Guard: whatever it raises, of any type, goes to the application's
// default error report, and nothing crosses into user32. A COM client's calls into the
// accessible objects stop their own errors in ComGuard, as failing HRESULTs.
#include <exception>
#include <utility>

// Reports the error: one of the program's own with its message, any other with a plain
// Japanese message of the program's own.
void ReportError(std::exception_ptr error) noexcept;

// Runs fn; returns false when it raised (and the error has been reported).
template <class F> bool Guard(F&& fn) noexcept {
    try {
        std::forward<F>(fn)();
        return true;
    } catch (...) {
        ReportError(std::current_exception());
        return false;
    }
}
