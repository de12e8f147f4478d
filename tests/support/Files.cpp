/*
 * Reads and writes whole files through the Win32 API, with wide paths. The readers build on one
 * another: ReadUtf8 decodes what ReadBytes returns, which is ReadIfPresent with a missing result
 * turned into an empty string. Only ReadIfPresent therefore tells an empty file from one that
 * could not be opened.
 */
#include "tests/support/Files.h"

#include <windows.h>

#include "runtime/HandleWin32.h"

std::optional<std::string> ReadIfPresent(const std::wstring& path) {
    const UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file) return std::nullopt;
    std::string bytes;
    char chunk[4096];
    DWORD got = 0;
    // At the end of the file ReadFile succeeds with zero bytes, so got has to be tested as well as
    // the result.
    while (ReadFile(file.get(), chunk, sizeof chunk, &got, nullptr) && got > 0)
        bytes.append(chunk, got);
    return bytes;
}

std::string ReadBytes(const std::wstring& path) {
    return ReadIfPresent(path).value_or(std::string());
}

std::wstring ReadUtf8(const std::wstring& path) {
    return FromUtf8(ReadBytes(path));
}

std::wstring FromUtf8(std::string_view bytes) {
    if (bytes.empty()) return L"";
    // N bytes never decode to more than N UTF-16 units.
    std::wstring text(bytes.size(), L'\0');
    // Shrinks the text to the units really written: the three bytes of 道 start as three units and
    // end as one.
    text.resize(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, bytes.data(),
                                                        static_cast<int>(bytes.size()), text.data(),
                                                        static_cast<int>(text.size()))));
    return text;
}

bool WriteBytes(const std::wstring& path, const std::string& bytes) {
    // Shared with nobody while open, and an existing file is emptied first.
    UniqueFile file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    DWORD written = 0;
    const bool ok =
        WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
        written == bytes.size();
    // The close is where a write that was held back can still fail: its result counts.
    return CloseHandle(file.release()) && ok;
}

bool PathExists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}
