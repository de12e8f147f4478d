/*
 * Turns failed Win32 calls into exceptions; the forms that fetch the code must run before another
 * call changes the thread's last error.
 */
#include "runtime/LastErrorWin32.h"

#include <windows.h>

#include "runtime/Exception.h"

void RaiseLastInOutError() {
    throw EInOutError(static_cast<int32_t>(GetLastError()));
}

void RaiseLastOSError(const std::wstring& failure, const wchar_t* call) {
    // The code is fetched before RaiseOSError starts building its text.
    RaiseOSError(failure, call, GetLastError());
}

void RaiseOSError(const std::wstring& failure, const wchar_t* call, unsigned long code) {
    throw Exception(failure + L"（" + call + L"、コード " + std::to_wstring(code) + L"）。");
}
