/*
 * Gives a test its own folder: the constructor clears and creates it, and the destructor removes
 * it. Creating and removing folders ignores errors, so a failure first shows in Write, which
 * throws. RemoveTree and RemoveChildren call each other down the tree, since Windows removes only
 * empty folders.
 */
#include "tests/support/TempFolder.h"

#include <windows.h>

#include <stdexcept>

#include "runtime/HandleWin32.h"
#include "runtime/PathParts.h"

namespace {
// Starts behind the root "C:\" and creates each longer prefix: "C:\a\b" gives C:\a at i = 4, then
// C:\a\b at i = 6. A folder that already exists just makes its call fail.
void MakeDirs(const std::wstring& path) {
    for (size_t i = 3; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == L'\\')
            CreateDirectoryW(path.substr(0, i).c_str(), nullptr);
    }
}

// The search is closed before its folder is removed.
void RemoveChildren(const std::wstring& path);

void RemoveTree(const std::wstring& path) {
    RemoveChildren(path);
    RemoveDirectoryW(path.c_str());
}

void RemoveChildren(const std::wstring& path) {
    WIN32_FIND_DATAW data;
    const UniqueFind find(FindFirstFileW((path + L"\\*").c_str(), &data));
    if (find) {
        do {
            const std::wstring name = data.cFileName;
            if (name == L"." || name == L"..") continue;
            const std::wstring child = path + L"\\" + name;
            // A read-only file could not be deleted otherwise.
            SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(child);
            else
                DeleteFileW(child.c_str());
        } while (FindNextFileW(find.get(), &data));
    }
}
} // namespace

TempFolder::TempFolder() {
    static int counter = 0;
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    path_ = std::wstring(temp) + L"brisanta-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
            std::to_wstring(++counter);
    // An earlier process with the same id may have left a folder of this name.
    RemoveTree(path_);
    MakeDirs(path_);
}

TempFolder::~TempFolder() {
    RemoveTree(path_);
}

std::wstring TempFolder::MakeDir(const std::wstring& relative) const {
    std::wstring full = path_ + L"\\" + relative;
    MakeDirs(full);
    return full;
}

std::wstring TempFolder::Write(const std::wstring& relative, const std::string& bytes) const {
    std::wstring full = path_ + L"\\" + relative;
    MakeDirs(FolderOf(full));
    if (!WriteBytes(full, bytes)) throw std::runtime_error("a test file could not be written");
    return full;
}
