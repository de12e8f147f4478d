// Where the program's DLLs come from: the system folder only. The program is started from
// wherever it was unpacked (often Downloads), and Windows would otherwise look there first
// for any DLL that is not a KnownDLL. The executable imports only KnownDLLs as usual; the
// rest are delay-loaded (forms/CMakeLists.txt), so nothing else is loaded before this.
#include <windows.h>

#include <delayimp.h>

// The C runtime's entry; the build names it (CRT_ENTRY), since the toolchains differ.
extern "C" int CRT_ENTRY();

namespace {
// The delay-load helper would call LoadLibraryA with the bare name; each delay-loaded DLL
// (comctl32, uxtheme, gdiplus, ...) is taken from the system folder instead. The manifest's
// side-by-side redirection still applies, so comctl32 is version 6.
FARPROC WINAPI LoadFromSystemFolder(unsigned notification, PDelayLoadInfo info) {
    if (notification != dliNotePreLoadLibrary) return nullptr;
    return reinterpret_cast<FARPROC>(
        LoadLibraryExA(info->szDll, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
}
} // namespace

extern "C" {
PfnDliHook __pfnDliNotifyHook2 = LoadFromSystemFolder;

// The process entry (-e): before the C runtime starts, whatever a system DLL loads on the
// program's behalf from now on is looked for in the system folder alone.
int BrisantaStart() {
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    // A DLL already loaded is taken by its name without a search. The theme code draws
    // through msimg32, which system DLLs load later by bare name; a loader that searches the
    // program's folder for it regardless of the order set above (Wine does, for its own
    // DLLs' delay-loaded imports) then finds the copy from the system folder. (The pictures'
    // decoders are loaded the same way when the first picture is drawn.)
    LoadLibraryExW(L"msimg32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    return CRT_ENTRY();
}
}
