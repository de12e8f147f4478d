#include "runtime/SystemLibraryWin32.h"

#include <cwchar>

namespace {
// Constant-initialised, so that it holds before the C runtime runs any constructor.
bool searchFlags = true;
unsigned loadedByFullPath = 0;
} // namespace

void RestrictDllSearch(bool byFullPath) {
    using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);
    const auto set = reinterpret_cast<SetDefaultDllDirectoriesFn>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories")));
    RestrictDllSearch(byFullPath, {set, &SetDllDirectoryW});
}

void RestrictDllSearch(bool byFullPath, const TDllSearchCalls& calls) {
    searchFlags = calls.SetDefaultDllDirectories && !byFullPath &&
                  calls.SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!searchFlags) calls.SetDllDirectoryW(L"");
}

HMODULE LoadSystemLibrary(const wchar_t* name) {
    if (searchFlags) return LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    // A name that the manifest redirects (comctl32 6) goes by name: the side-by-side copy
    // comes before every folder, and a full path would pass the redirection by.
    ACTCTX_SECTION_KEYED_DATA redirected{};
    redirected.cbSize = sizeof redirected;
    if (FindActCtxSectionStringW(0, nullptr, ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION, name,
                                 &redirected))
        return LoadLibraryW(name);
    wchar_t path[MAX_PATH];
    const UINT length = GetSystemDirectoryW(path, MAX_PATH);
    if (length == 0 || length + 1 + std::wcslen(name) >= MAX_PATH) return nullptr;
    path[length] = L'\\';
    std::wcscpy(path + length + 1, name);
    // The DLL's own imports are then looked for in its folder first, not in the program's.
    const HMODULE module = LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (module) ++loadedByFullPath;
    return module;
}

unsigned SystemLibrariesLoadedByFullPath() {
    return loadedByFullPath;
}
