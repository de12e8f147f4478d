/*
 * Reads a whole file through the C library in chunks of up to 64 KiB.
 */
#include <cstdio>
#include <memory>

#include "runtime/Exception.h"
#include "runtime/FileBytes.h"
#include "runtime/Utf8.h"

#include <algorithm>

// The native stand-in for the fuzz targets; Windows folder separators become "/".
std::string ReadFileBytes(const std::wstring& path) {
    std::string name = WideToUtf8(path);
    std::replace(name.begin(), name.end(), '\\', '/');
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(name.c_str(), "rb"), &std::fclose);
    // Whatever made the open fail, the code raised is 2.
    if (!file) throw EInOutError(FileNotFoundCode);
    std::string bytes;
    char chunk[64 * 1024];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0)
        bytes.append(chunk, got);
    // fread gives 0 at the end and on an error alike, so ferror has to tell them apart.
    if (std::ferror(file.get())) throw EInOutError(ReadPastEndCode);
    return bytes;
}
