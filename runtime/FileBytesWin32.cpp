#include <windows.h>

#include "runtime/Exception.h"
#include "runtime/FileBytes.h"
#include "runtime/HandleWin32.h"

std::string ReadFileBytes(const std::wstring& path) {
    UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) throw EInOutError(static_cast<int32_t>(GetLastError()));
    std::string bytes;
    char chunk[64 * 1024];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file.get(), chunk, sizeof chunk, &got, nullptr))
            throw EInOutError(static_cast<int32_t>(GetLastError()));
        if (got == 0) return bytes;
        bytes.append(chunk, got);
    }
}
