#pragma once
// DLLs from the system folder only. The program is started from wherever it was unpacked
// (often Downloads), and Windows looks there first for a DLL that is not a KnownDLL.
#include <windows.h>

// Makes the system folder the only place where the process looks for a DLL loaded by name.
// A system without SetDefaultDllDirectories (Vista, 7 without update KB2533623) refuses the
// search flags: there the current folder is taken out of the search, and LoadSystemLibrary
// loads by full path. `byFullPath` takes that second way on any system. Called first, before
// the C runtime starts: it uses kernel32 alone.
void RestrictDllSearch(bool byFullPath);

// The two calls that set the search order: the system's, or a test's that records them.
// SetDefaultDllDirectories is null where the system lacks it.
struct TDllSearchCalls {
    BOOL(WINAPI* SetDefaultDllDirectories)(DWORD flags);
    BOOL(WINAPI* SetDllDirectoryW)(LPCWSTR folder);
};
void RestrictDllSearch(bool byFullPath, const TDllSearchCalls& calls);

// The DLL of that file name ("gdiplus.dll") from the system folder; null when it fails.
HMODULE LoadSystemLibrary(const wchar_t* name);

// How many DLLs LoadSystemLibrary has loaded by their full path so far.
unsigned SystemLibrariesLoadedByFullPath();
