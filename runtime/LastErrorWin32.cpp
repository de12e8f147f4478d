#include "runtime/LastErrorWin32.h"

#include <windows.h>

#include "runtime/Exception.h"

void RaiseLastInOutError() {
    throw EInOutError(static_cast<int32_t>(GetLastError()));
}

void RaiseLastOSError(const std::wstring& call) {
    throw Exception(call + L" failed (error " + std::to_wstring(GetLastError()) + L")");
}
