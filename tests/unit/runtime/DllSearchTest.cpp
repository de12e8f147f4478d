// The DLL search order set at start, watched through the calls that set it: under Wine an
// empty DLL folder leaves the current folder in the search all the same, so a DLL planted
// there cannot show whether the folder was emptied.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "runtime/SystemLibraryWin32.h"

namespace {
struct {
    BOOL accepts = TRUE;
    DWORD flags = 0;
    int folderCalls = 0;
    std::wstring folder = L"(not set)";
} seen;

BOOL WINAPI SetFlags(DWORD flags) {
    seen.flags = flags;
    return seen.accepts;
}

BOOL WINAPI SetFolder(LPCWSTR folder) {
    ++seen.folderCalls;
    seen.folder = folder ? folder : L"(null)";
    return TRUE;
}

TEST(DllSearchTest, WithoutTheSearchFlagsTheCurrentFolderLeavesTheSearchAndLoadsGoByFullPath) {
    const struct {
        const char* name;
        bool hasFlags;
        BOOL accepts;
        bool byFullPath;
        bool flagsTaken;
    } cases[] = {
        {"the search flags", true, TRUE, false, true},
        {"a system without them", false, TRUE, false, false},
        {"a system that refuses them", true, FALSE, false, false},
        {"the way by full path on any system", true, TRUE, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        seen = {};
        seen.accepts = c.accepts;
        RestrictDllSearch(c.byFullPath, {c.hasFlags ? &SetFlags : nullptr, &SetFolder});
        EXPECT_EQ(seen.flags,
                  c.hasFlags && !c.byFullPath ? DWORD{LOAD_LIBRARY_SEARCH_SYSTEM32} : DWORD{0});
        // The empty folder takes the current folder out of the search order.
        EXPECT_EQ(seen.folderCalls, c.flagsTaken ? 0 : 1);
        EXPECT_EQ(seen.folder, c.flagsTaken ? L"(not set)" : L"");

        const unsigned before = SystemLibrariesLoadedByFullPath();
        const HMODULE version = LoadSystemLibrary(L"version.dll");
        ASSERT_NE(version, nullptr);
        EXPECT_EQ(SystemLibrariesLoadedByFullPath() - before, c.flagsTaken ? 0u : 1u);
        FreeLibrary(version);
    }
}
} // namespace
