#include "handoff/FileUsers.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "runtime/HandleWin32.h"

namespace Main {
namespace {
// FILE_INFORMATION_CLASS FileProcessIdsUsingFileInformation (Vista and later).
constexpr ULONG ProcessIdsUsingFile = 47;
constexpr LONG StatusInfoLengthMismatch = static_cast<LONG>(0xC0000004);

struct TIoStatus {
    union {
        LONG Status;
        void* Pointer;
    };
    ULONG_PTR Information;
};

using NtQueryInformationFileFn = LONG(NTAPI*)(HANDLE, TIoStatus*, void*, ULONG, ULONG);

// ntdll is always loaded; the call is looked up at run time since it is no documented
// import of the SDK's libraries.
NtQueryInformationFileFn QueryInformationFile() {
    static const auto query = reinterpret_cast<NtQueryInformationFileFn>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationFile")));
    return query;
}
} // namespace

std::optional<bool> UsedByOthers(const std::wstring& path) {
    const NtQueryInformationFileFn query = QueryInformationFile();
    if (!query) return std::nullopt;
    return UsedByOthersWith(path, [query](void* file, void* buffer, unsigned long bytes) -> long {
        TIoStatus status{};
        return query(file, &status, buffer, bytes, ProcessIdsUsingFile);
    });
}

std::optional<bool> UsedByOthersWith(const std::wstring& path, const TProcessIdsQuery& query) {
    // Attributes only and every sharing: this handle conflicts with no open of anyone.
    const UniqueFile file(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file) return GetLastError() == ERROR_FILE_NOT_FOUND ? std::optional(false) : std::nullopt;
    std::vector<ULONG_PTR> buffer(16);
    for (;;) {
        const auto bytes = static_cast<ULONG>(buffer.size() * sizeof(ULONG_PTR));
        const LONG answer = query(file.get(), buffer.data(), bytes);
        if (answer == StatusInfoLengthMismatch && buffer.size() < 4096) {
            buffer.resize(buffer.size() * 4);
            continue;
        }
        if (answer < 0) return std::nullopt;
        break;
    }
    // The answer is a count, then that many process ids, each in a slot of a pointer's size.
    ULONG count = 0;
    std::memcpy(&count, buffer.data(), sizeof count);
    const ULONG_PTR self = GetCurrentProcessId();
    const size_t listed = std::min<size_t>(count, buffer.size() - 1);
    for (size_t i = 1; i <= listed; ++i)
        if (buffer[i] != self) return true;
    return false;
}
} // namespace Main
