/*
 * Loads the whole file while the reader is constructed, then cuts and decodes one line per
 * ReadLine call, which works on the bytes in memory.
 */
#include <windows.h>

#include "runtime/AnsiCodec.h"
#include "runtime/Exception.h"
#include "runtime/HandleWin32.h"
#include "runtime/TextFileReader.h"

namespace {
std::string ReadWholeFile(const std::wstring& path) {
    // A name of 259 characters passes; one of 260 raises the error before the system is asked.
    if (path.size() > MaxTextFileName) throw EInOutError(ERROR_PATH_NOT_FOUND);
    UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) throw EInOutError(static_cast<int32_t>(GetLastError()));
    std::string bytes;
    char chunk[64 * 1024];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file.get(), chunk, sizeof chunk, &got, nullptr))
            throw EInOutError(static_cast<int32_t>(GetLastError()));
        if (got == 0) break;
        bytes.append(chunk, got);
    }
    return bytes;
}
} // namespace

TextFileReader::TextFileReader(const std::wstring& path)
    : bytes_(ReadWholeFile(path)), lines_(bytes_) {}

std::wstring TextFileReader::ReadLine() {
    // line_ is overwritten by each call, while the decoded text is returned as a string of its
    // own.
    lines_.ReadLine(line_);
    return AnsiToWide(line_);
}
