/*
 * Splits a path at its last backslash or colon, without asking the file system.
 */
#include "runtime/PathParts.h"

namespace {
constexpr wchar_t Separators[] = L"\\:";
}

std::wstring FolderOf(const std::wstring& path) {
    const size_t last = path.find_last_of(Separators);
    if (last == std::wstring::npos) return L"";
    // "C:\a\b.txt" gives "C:\a", "C:\b.txt" keeps "C:\", and "C:b.txt" gives "C:".
    size_t keep = last + 1;
    // The backslash goes, unless it follows the drive's colon or another backslash.
    if (path[last] == L'\\' && last > 0 && path[last - 1] != L':' && path[last - 1] != L'\\')
        keep = last;
    return path.substr(0, keep);
}

std::wstring FileNameOf(const std::wstring& path) {
    // A path that ends in a separator gives an empty name.
    const size_t last = path.find_last_of(Separators);
    return last == std::wstring::npos ? path : path.substr(last + 1);
}
