#pragma once
// What a file was at one moment: its size, its last write and a digest of its bytes. A
// workbook whose stamp moved since the launch was opened and written, however briefly.
#include <windows.h>

#include <cstdint>
#include <string>

namespace Main {
struct TFileStamp {
    bool present = false;
    uint64_t size = 0;
    FILETIME lastWrite{};
    uint64_t digest = 0;
};

// The stamp of the file now; not present when it cannot be read.
TFileStamp StampOf(const std::wstring& path);

// Size or last write differ: asks the file system only, so it is cheap enough for every
// look of a wait.
bool AttributesMoved(const TFileStamp& before, const std::wstring& path);

// Anything of the stamp differs, the bytes included.
bool StampMoved(const TFileStamp& before, const std::wstring& path);
} // namespace Main
