/*
 * Records a file's size, last write time and content hash at one moment, for comparison with the
 * same file later. StampOf reads the attributes first and then the bytes, and marks the stamp
 * present only when both succeed. AttributesMoved repeats just the first step, and StampMoved goes
 * on to hash the file when that shows no difference.
 */
#include "handoff/FileStamp.h"

#include <vector>

#include "runtime/HandleWin32.h"

namespace Main {
namespace {
bool SameTime(const FILETIME& a, const FILETIME& b) {
    return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

bool AttributesOf(const std::wstring& path, TFileStamp& stamp) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return false;
    // The high half is widened before the shift, as shifting a 32-bit value by 32 is undefined.
    // High 1 and low 5 give 4294967301.
    stamp.size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    stamp.lastWrite = data.ftLastWriteTime;
    return true;
}

// FNV-1a over the whole file, read with every sharing so that no holder is disturbed.
bool DigestOf(const std::wstring& path, uint64_t& digest) {
    const UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file) return false;
    uint64_t hash = 14695981039346656037ULL;
    std::vector<unsigned char> chunk(size_t{64} * 1024);
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(file.get(), chunk.data(), static_cast<DWORD>(chunk.size()), &read, nullptr))
            return false;
        // A successful read of zero bytes marks the end; an empty file keeps the starting hash.
        if (read == 0) break;
        for (DWORD i = 0; i < read; ++i)
            hash = (hash ^ chunk[i]) * 1099511628211ULL;
    }
    digest = hash;
    return true;
}
} // namespace

TFileStamp StampOf(const std::wstring& path) {
    TFileStamp stamp;
    stamp.present = AttributesOf(path, stamp) && DigestOf(path, stamp.digest);
    return stamp;
}

bool AttributesMoved(const TFileStamp& before, const std::wstring& path) {
    TFileStamp now;
    if (!before.present || !AttributesOf(path, now)) return false;
    return now.size != before.size || !SameTime(now.lastWrite, before.lastWrite);
}

bool StampMoved(const TFileStamp& before, const std::wstring& path) {
    if (AttributesMoved(before, path)) return true;
    const TFileStamp now = StampOf(path);
    // An absent stamp may hold digest 0, so only two present ones are compared.
    return before.present && now.present && now.digest != before.digest;
}
} // namespace Main
