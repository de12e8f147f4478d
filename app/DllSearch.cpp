// Where the program's DLLs come from: the system folder only (runtime/SystemLibraryWin32.h).
// The executable imports only KnownDLLs as usual; the rest are delay-loaded
// (forms/CMakeLists.txt), so nothing else is loaded before the search order is set here.
#include <windows.h>

#include <delayimp.h>

#include "runtime/SystemLibraryWin32.h"

// The C runtime's entry; the build names it (CRT_ENTRY), since the toolchains differ.
extern "C" int CRT_ENTRY();

namespace {
// A build for the tests takes the way of a system without the search flags on any system.
constexpr bool ByFullPath = DLL_SEARCH_BY_FULL_PATH;
constexpr const wchar_t* LoadedFirst[] = {L"msimg32.dll", L"uxtheme.dll", L"version.dll"};

// The delay-load helper would call LoadLibraryA with the bare name; each delay-loaded DLL
// (comctl32, uxtheme, gdiplus, ...) is taken from the system folder instead. The manifest's
// side-by-side redirection still applies, so comctl32 is version 6.
FARPROC WINAPI LoadFromSystemFolder(unsigned notification, PDelayLoadInfo info) {
    if (notification != dliNotePreLoadLibrary) return nullptr;
    wchar_t name[MAX_PATH];
    if (!MultiByteToWideChar(CP_ACP, 0, info->szDll, -1, name, MAX_PATH)) return nullptr;
    return reinterpret_cast<FARPROC>(LoadSystemLibrary(name));
}

// The build for the tests shows them the way it really took, which no planted DLL can
// tell apart from the other: while it lives, after DLLs were loaded by their full path, an
// event named "Local\BrisantaLoadsByFullPath.<process id>" exists. Kernel32 alone: the C
// runtime has not started.
void ShowTheWayTaken() {
    if (!ByFullPath || SystemLibrariesLoadedByFullPath() == 0) return;
    wchar_t name[64] = L"Local\\BrisantaLoadsByFullPath.";
    size_t end = 0;
    while (name[end])
        ++end;
    wchar_t digits[16];
    size_t count = 0;
    for (DWORD id = GetCurrentProcessId(); count == 0 || id != 0; id /= 10)
        digits[count++] = static_cast<wchar_t>(L'0' + id % 10);
    while (count > 0)
        name[end++] = digits[--count];
    name[end] = L'\0';
    // Left open: it goes with the process.
    CreateEventW(nullptr, TRUE, FALSE, name);
}
} // namespace

extern "C" {
PfnDliHook __pfnDliNotifyHook2 = LoadFromSystemFolder;

// The process entry (-e, /ENTRY): before the C runtime starts, whatever a system DLL loads on the
// program's behalf from now on is looked for in the system folder alone.
int BrisantaStart() {
    RestrictDllSearch(ByFullPath);
    // A DLL already loaded is taken by its name without a search. System DLLs load these
    // later by bare name: the theme code draws through msimg32, comctl32 imports uxtheme and
    // Wine's user32 version. A loader that searches the program's folder for them regardless
    // of the order set above (Wine does, for its own DLLs' delay-loaded imports; any loader
    // does where the search flags are missing) then finds the copies from the system folder.
    // (The pictures' decoders are loaded the same way when the first picture is drawn.)
    for (const wchar_t* name : LoadedFirst)
        LoadSystemLibrary(name);
    ShowTheWayTaken();
    return CRT_ENTRY();
}
}
