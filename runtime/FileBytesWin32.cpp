/*
 * Reads a whole file in chunks of up to 64 KiB; the handle is closed on return and on error.
 */
#include <windows.h>

#include "runtime/FileBytes.h"
#include "runtime/HandleWin32.h"
#include "runtime/LastErrorWin32.h"

std::string ReadFileBytes(const std::wstring& path) {
    const UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) RaiseLastInOutError();
    std::string bytes;
    char chunk[64 * 1024];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file.get(), chunk, sizeof chunk, &got, nullptr)) RaiseLastInOutError();
        // A successful read of 0 bytes marks the end, so an empty file gives an empty string.
        if (got == 0) return bytes;
        bytes.append(chunk, got);
    }
}
