#include <cstdio>
#include <memory>

#include "runtime/Exception.h"
#include "runtime/FileBytes.h"
#include "runtime/Utf8.h"

// The native stand-in for the fuzz targets.
std::string ReadFileBytes(const std::wstring& path) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(WideToUtf8(path).c_str(), "rb"),
                                               &std::fclose);
    if (!file) throw EInOutError(2);
    std::string bytes;
    char chunk[64 * 1024];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) bytes.append(chunk, got);
    if (std::ferror(file.get())) throw EInOutError(100);
    return bytes;
}
