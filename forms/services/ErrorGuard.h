#pragma once
// Where the program's errors stop. Every boundary between the program's code and the
// system (window procedures, the modal loop, the program start, the keyboard preview)
// runs its work through Guard: whatever it raises, of any type, goes to the error sink
// (the application's default error report, which it installs), and nothing crosses into
// user32. A COM client's calls into the accessible objects stop their own errors in
// ComGuard, as failing HRESULTs.
#include <exception>
#include <utility>

class Exception;

// Where errors are reported. Until the application sets its report, and again once it is
// gone, an error's message goes to the debugger's output: there is no window to show it in.
using TErrorSink = void (*)(const Exception& error);
// nullptr puts back the debugger's output.
void SetErrorSink(TErrorSink sink) noexcept;

// Reports the error to the sink: one of the program's own with its message, any other with
// a plain Japanese message of the program's own.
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
