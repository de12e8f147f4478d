#pragma once
// Errors raised from a failed Win32 call, keeping the system's error code.
#include <string>

// A failed file step: the input/output error with the code GetLastError gives.
[[noreturn]] void RaiseLastInOutError();

// Any other failed call: its name and the code, for the error report.
[[noreturn]] void RaiseLastOSError(const std::wstring& call);
