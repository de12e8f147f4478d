/*
 * Opens the lock file with no sharing and with deletion on close, so a second open fails while the
 * first handle lives.
 */
#include "handoff/RunLock.h"

#include <windows.h>

#include "runtime/Exception.h"

namespace Main {
namespace {
HANDLE OpenLock(const std::wstring& systemDir) {
    return CreateFileW((systemDir + L"\\" + RunLockName).c_str(),
                       GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, OPEN_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
}
} // namespace

TRunLock::TRunLock(const std::wstring& systemDir) : file_(OpenLock(systemDir)) {
    if (file_) return;
    const auto code = static_cast<int32_t>(GetLastError());
    // Another holder is an expected outcome: the object is still constructed, with Held() false,
    // and only other errors throw.
    if (code == ERROR_SHARING_VIOLATION) return;
    throw EInOutError(code, L"フォルダー「" + systemDir +
                                L"」に書き込めないため、分析を実行できま"
                                L"せん（" +
                                EInOutError::MessageFor(code) + L"）。");
}

bool TRunLock::Free(const std::wstring& systemDir) {
    // The probe's destructor closes a lock it obtained, which also deletes the file.
    const UniqueFile probe(OpenLock(systemDir));
    return static_cast<bool>(probe);
}
} // namespace Main
