#include "runtime/LastErrorWin32.h"

#include <windows.h>

#include "runtime/Exception.h"

void RaiseLastInOutError() {
    throw EInOutError(static_cast<int32_t>(GetLastError()));
}

void RaiseLastOSError(const std::wstring& failure, const wchar_t* call) {
    const DWORD code = GetLastError();
    throw Exception(failure + L"（" + call + L"、コード " + std::to_wstring(code) + L"）。");
}
