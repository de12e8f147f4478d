/*
 * Takes the folder from a path and converts text between UTF-16 and a code page the caller names.
 */
#include "Files.h"

#include <windows.h>

std::wstring FolderOf(const std::wstring& path) {
    const size_t slash = path.find_last_of(L'\\');
    return slash == std::wstring::npos ? L"." : path.substr(0, slash);
}

std::string Encode(const std::wstring& text, UINT codePage) {
    // A zero length makes the conversion call fail, so empty text returns early.
    if (text.empty()) return {};
    const int n = WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()),
                                      nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), bytes.data(), n,
                        nullptr, nullptr);
    return bytes;
}

std::wstring Decode(const std::string& bytes, UINT codePage) {
    // One unit per byte is always room enough; a three-byte UTF-8 kanji shrinks from 3 to 1.
    std::wstring text(bytes.size(), L'\0');
    text.resize(static_cast<size_t>(MultiByteToWideChar(codePage, 0, bytes.data(),
                                                        static_cast<int>(bytes.size()), text.data(),
                                                        static_cast<int>(text.size()))));
    return text;
}
