/* Stands in for a DLL planted beside a program: whatever process loads it, it leaves an
   empty file "<its own path>.ran" beside itself. The tests give a copy the name of a real
   DLL and the exports the program imports from it (written into ExportSpace), so that a
   program that took it would start as usual. It needs no C runtime: kernel32 only. */
#include <windows.h>

/* Every export of a planted copy leads here. */
__declspec(dllexport) int MarkerStub(void) {
    return 0;
}

/* Room for a planted copy's export directory, in a section of its own; each compiler
   has its own words for placing data there. */
#ifdef _MSC_VER
#pragma section(".plant", read)
#define PLANT_SECTION __declspec(allocate(".plant"))
#else
#define PLANT_SECTION __attribute__((section(".plant"), used))
#endif
PLANT_SECTION const unsigned char ExportSpace[65536] = {1};

BOOL WINAPI MarkerEntry(HINSTANCE self, DWORD reason, void* reserved) {
    (void)reserved;
    if (reason != DLL_PROCESS_ATTACH) return TRUE;
    wchar_t path[MAX_PATH + 8];
    const DWORD length = GetModuleFileNameW(self, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return TRUE;
    lstrcatW(path, L".ran");
    const HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    return TRUE;
}
