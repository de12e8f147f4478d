/* Loads the DLL named on its command line by name alone, with the loader's usual search
   order: from a folder holding a planted marker, the marker must run. This shows that a
   planted copy is one the loader would take. Exit code 0 when the DLL loaded. */
#include <windows.h>

int wmain(int argc, wchar_t** argv) {
    return argc == 2 && LoadLibraryW(argv[1]) ? 0 : 1;
}
