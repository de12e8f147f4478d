/*
 * Checks what makes a file's stamp move. A case writes a fresh file of 69,632 bytes, takes its
 * stamp, applies one change and then puts the old stamp to both comparisons: AttributesMoved,
 * which goes by size and last-write time, and StampMoved, which also notices changed bytes. The
 * helpers make the changes, either to the bytes with the time put back or to the time alone.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>

#include "handoff/FileStamp.h"
#include "runtime/HandleWin32.h"
#include "tests/support/TempFolder.h"

namespace {
// Writes bytes at an offset of an existing file and puts its last-write time back as it
// was, so that only the bytes tell.
void OverwriteKeepingTime(const std::wstring& path, LONG offset, const std::string& bytes) {
    // Opened without sharing, so this fails while another handle still reads or writes the file;
    // StampOf must have closed its own by now.
    const UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                      OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(file);
    FILETIME created, accessed, written;
    ASSERT_TRUE(GetFileTime(file.get(), &created, &accessed, &written));
    SetFilePointer(file.get(), offset, nullptr, FILE_BEGIN);
    DWORD done = 0;
    ASSERT_TRUE(
        WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr));
    // Has to follow the write, which moves the last-write time itself.
    ASSERT_TRUE(SetFileTime(file.get(), nullptr, nullptr, &written));
}

void ShiftTime(const std::wstring& path) {
    const UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                      OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(file);
    FILETIME written;
    ASSERT_TRUE(GetFileTime(file.get(), nullptr, nullptr, &written));
    // One step of the high half is 2^32 units of 100 ns, about 429 seconds.
    written.dwHighDateTime -= 1; // about seven minutes earlier
    ASSERT_TRUE(SetFileTime(file.get(), nullptr, nullptr, &written));
}

TEST(FileStampTest, ASizeATimeOrTheBytesAloneMoveTheStamp) {
    // Over 64 KiB, so that the file is read in more than one piece.
    constexpr LONG Size = 64 * 1024 + 4096;
    // The flags are the expected answers of AttributesMoved and StampMoved. "grown" writes four
    // bytes right at the end, 69,632 to 69,636; offset 65,536 is the first byte after 64 KiB.
    const struct {
        const char* name;
        std::function<void(const std::wstring&)> change;
        bool attributes, stamp;
    } cases[] = {
        {"untouched", [](const std::wstring&) {}, false, false},
        {"grown", [](const std::wstring& p) { OverwriteKeepingTime(p, Size, "more"); }, true, true},
        {"written again at another time", ShiftTime, true, true},
        {"bytes only, size and time kept",
         [](const std::wstring& p) { OverwriteKeepingTime(p, 100, "\x01\x02"); }, false, true},
        {"byte 0 only", [](const std::wstring& p) { OverwriteKeepingTime(p, 0, "P"); }, false,
         true},
        {"byte 65,536 only", [](const std::wstring& p) { OverwriteKeepingTime(p, 64 * 1024, "P"); },
         false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::wstring path = folder.Write(L"Chart_R3.xlsm", std::string(Size, 'x'));
        const Main::TFileStamp before = Main::StampOf(path);
        ASSERT_TRUE(before.present);
        c.change(path);
        EXPECT_EQ(Main::AttributesMoved(before, path), c.attributes);
        EXPECT_EQ(Main::StampMoved(before, path), c.stamp);
    }
}
} // namespace
