// Stands in for a PDF viewer in the test prefixes: records the document it was asked to
// open and the folder it was started in, one "key=value" line each, appended in UTF-8 to
// the file named by BRISANTA_STANDIN_PDF_LOG, then ends.
#include <windows.h>

#include <cstdio>
#include <string>

#include "runtime/Utf8.h"

int wmain(int argc, wchar_t** argv) {
    wchar_t log[MAX_PATH];
    if (!GetEnvironmentVariableW(L"BRISANTA_STANDIN_PDF_LOG", log, MAX_PATH)) return 1;
    wchar_t cwd[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, cwd);
    FILE* f = _wfopen(log, L"ab");
    if (!f) return 1;
    std::fprintf(f, "document=%s\ncwd=%s\n", argc > 1 ? WideToUtf8(argv[1]).c_str() : "",
                 WideToUtf8(cwd).c_str());
    std::fclose(f);
    return 0;
}
