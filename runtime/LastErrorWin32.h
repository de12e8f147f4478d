#pragma once
// Errors raised from a failed Win32 call, keeping the system's error code.
#include <string>

// A failed file step: the input/output error with the code GetLastError gives.
[[noreturn]] void RaiseLastInOutError();

// Any other failed call: a plain sentence of what could not be done (without its full stop),
// then the call's name and the code, which the user can pass on to whoever looks into it.
[[noreturn]] void RaiseLastOSError(const std::wstring& failure, const wchar_t* call);
// The same for a call that answers its own code instead of setting the last error.
[[noreturn]] void RaiseOSError(const std::wstring& failure, const wchar_t* call,
                               unsigned long code);
