#include <windows.h>

#include "catalogue/MainVars.h"
#include "handoff/Workbook.h"
#include "runtime/Exception.h"
#include "runtime/Utf8.h"
#include "tests/support/Raised.h"
#include "tests/unit/handoff/WorkbookFixture.h"

namespace {
DWORD Attributes(const std::wstring& path) {
    return GetFileAttributesW(path.c_str());
}

constexpr DWORD ReadOnlyOrHidden = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN;

TEST_F(WorkbookTest, StoredFormIsPreparedLaunchedAndStoredBack) {
    const std::string original = WithFirstByte(WorkbookBytes(1), Main::StoredFirstByte);
    folder_.Write(L"System\\KOV.sys", original);
    folder_.Write(L"System\\SelectedCity.dat", "selection\r\n");
    Script("write 1000 DEADBEEF\n");

    Main::PrepareWorkbook();
    EXPECT_FALSE(Exists(Stored()));
    EXPECT_TRUE(SameBytes(ReadBytes(Runnable()), WithFirstByte(original, 0x50)));

    EXPECT_EQ(Main::RunWorkbook(), Main::TWorkbookRun::Released);
    // The application saw a ZIP package, the selection file beside it, and worked in the
    // System folder; nothing was added to its command line.
    EXPECT_EQ(Recorded("firstbyte"), "0x50");
    EXPECT_EQ(Recorded("selection"), "present");
    EXPECT_EQ(ReadBytes(InControl(L"selection.dat")), "selection\r\n");
    EXPECT_EQ(Recorded("directory"), WideToUtf8(Main::SystemDir));
    EXPECT_EQ(Recorded("workbook"), WideToUtf8(Runnable()));
    const std::string commandLine = Recorded("commandline");
    const std::string tail = "\\standin-sheet.exe\" \"" + WideToUtf8(Runnable()) + "\" ";
    EXPECT_EQ(commandLine.substr(commandLine.size() - std::min(commandLine.size(), tail.size())),
              tail);
    EXPECT_EQ(Recorded("show"), std::to_string(SW_SHOWNORMAL));

    Main::StoreWorkbook();
    EXPECT_FALSE(Exists(Runnable()));
    EXPECT_TRUE(SameBytes(ReadBytes(Stored()), Patched(original, 1000, "\xDE\xAD\xBE\xEF")));
    EXPECT_EQ(Attributes(Stored()) & ReadOnlyOrHidden, 0u);
}

TEST_F(WorkbookTest, RunnableFormLeftByACutOffRunIsLaunchedAsFound) {
    const std::string original = WorkbookBytes(2);
    folder_.Write(L"System\\Chart_R3.xlsm", original);

    Main::PrepareWorkbook();
    EXPECT_TRUE(SameBytes(ReadBytes(Runnable()), original));
    EXPECT_EQ(Main::RunWorkbook(), Main::TWorkbookRun::Released);
    EXPECT_EQ(Recorded("workbook"), WideToUtf8(Runnable()));
    EXPECT_EQ(Recorded("selection"), "absent");
    Main::StoreWorkbook();

    EXPECT_FALSE(Exists(Runnable()));
    EXPECT_TRUE(SameBytes(ReadBytes(Stored()), WithFirstByte(original, Main::StoredFirstByte)));
}

TEST_F(WorkbookTest, NeitherFormLeavesNothingToLaunch) {
    Main::PrepareWorkbook();
    EXPECT_FALSE(Exists(Stored()));
    EXPECT_FALSE(Exists(Runnable()));
}

TEST_F(WorkbookTest, BothFormsLaunchTheRunnableOneAndKeepIt) {
    const std::string stored = WithFirstByte(WorkbookBytes(3), Main::StoredFirstByte);
    const std::string runnable = WorkbookBytes(4);
    folder_.Write(L"System\\KOV.sys", stored);
    folder_.Write(L"System\\Chart_R3.xlsm", runnable);
    Script("write 10 0102\n");

    Main::PrepareWorkbook();
    // The rename does not replace the runnable form, so the stored one keeps its name.
    EXPECT_TRUE(SameBytes(ReadBytes(Stored()), WithFirstByte(stored, 0x50)));
    EXPECT_TRUE(SameBytes(ReadBytes(Runnable()), runnable));
    EXPECT_EQ(Main::RunWorkbook(), Main::TWorkbookRun::Released);
    Main::StoreWorkbook();

    EXPECT_TRUE(SameBytes(ReadBytes(Stored()), stored));
    EXPECT_TRUE(SameBytes(ReadBytes(Runnable()), Patched(runnable, 10, "\x01\x02")));
}

TEST_F(WorkbookTest, ZeroByteStoredFormGrowsToItsFirstByte) {
    folder_.Write(L"System\\KOV.sys", "");
    Main::PrepareWorkbook();
    EXPECT_EQ(ReadBytes(Runnable()), "\x50");
    EXPECT_EQ(Main::RunWorkbook(), Main::TWorkbookRun::Released);
    EXPECT_EQ(Recorded("firstbyte"), "0x50");
    Main::StoreWorkbook();
    EXPECT_EQ(ReadBytes(Stored()), std::string(1, static_cast<char>(Main::StoredFirstByte)));
}

TEST_F(WorkbookTest, LockedStoredFormIsNeitherChangedNorMoved) {
    const std::string original = WithFirstByte(WorkbookBytes(5), Main::StoredFirstByte);
    folder_.Write(L"System\\KOV.sys", original);
    // Another process that reads it and lets nobody write.
    const HANDLE holder = CreateFileW(Stored().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    const auto e = Raised<EInOutError>([&] { Main::PrepareWorkbook(); });
    ASSERT_TRUE(e) << "no error";
    EXPECT_EQ(e->ErrorCode(), ERROR_SHARING_VIOLATION);
    CloseHandle(holder);
    EXPECT_TRUE(SameBytes(ReadBytes(Stored()), original));
    EXPECT_FALSE(Exists(Runnable()));
}

TEST_F(WorkbookTest, ReadOnlyStoredFormIsNeitherChangedNorMoved) {
    const std::string original = WithFirstByte(WorkbookBytes(6), Main::StoredFirstByte);
    folder_.Write(L"System\\KOV.sys", original);
    SetFileAttributesW(Stored().c_str(), FILE_ATTRIBUTE_READONLY);
    const HANDLE probe =
        CreateFileW(Stored().c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, 0, nullptr);
    if (probe != INVALID_HANDLE_VALUE) {
        CloseHandle(probe);
        SetFileAttributesW(Stored().c_str(), FILE_ATTRIBUTE_NORMAL);
        // Wine lets root write read-only files; Windows and other users are refused.
        GTEST_SKIP() << "this user may write read-only files here";
    }
    const auto e = Raised<EInOutError>([&] { Main::PrepareWorkbook(); });
    ASSERT_TRUE(e) << "no error";
    EXPECT_EQ(e->ErrorCode(), ERROR_ACCESS_DENIED);
    SetFileAttributesW(Stored().c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_TRUE(SameBytes(ReadBytes(Stored()), original));
    EXPECT_FALSE(Exists(Runnable()));
}

TEST_F(WorkbookTest, AttributesSetDuringTheRunAreClearedBeforeStoring) {
    for (const char* attribute : {"readonly", "hidden"}) {
        SCOPED_TRACE(attribute);
        const std::string original = WorkbookBytes(7);
        folder_.Write(L"System\\KOV.sys", original);
        Script(std::string("close\nattrib ") + attribute + "\n");
        Main::PrepareWorkbook();
        EXPECT_EQ(Main::RunWorkbook(), Main::TWorkbookRun::Released);
        EXPECT_NE(Attributes(Runnable()) & ReadOnlyOrHidden, 0u);
        Main::StoreWorkbook();
        EXPECT_EQ(Attributes(Stored()) & ReadOnlyOrHidden, 0u);
        EXPECT_TRUE(SameBytes(ReadBytes(Stored()), WithFirstByte(original, Main::StoredFirstByte)));
        DeleteFileW(Stored().c_str());
    }
}

TEST_F(WorkbookTest, SystemFolderGoneDuringTheRun) {
    const std::string original = WorkbookBytes(8);
    folder_.Write(L"System\\KOV.sys", original);
    Script("close\nmove-folder System.gone\n");
    Main::PrepareWorkbook();
    EXPECT_EQ(Main::RunWorkbook(), Main::TWorkbookRun::Released);
    const auto e = Raised<EDirectoryNotFound>([&] { Main::StoreWorkbook(); });
    ASSERT_TRUE(e) << "no error";
    EXPECT_EQ(WideToUtf8(e->Message()), "指定されたパスが見つかりません");
    EXPECT_TRUE(SameBytes(ReadBytes(InControl(L"System.gone\\Chart_R3.xlsm")),
                          WithFirstByte(original, 0x50)));
}

TEST_F(WorkbookTest, WorkbookStillUnderItsRunnableNameMeansNoStoredForm) {
    // What StoreWorkbook finds when the rename back could not happen.
    const std::string original = WorkbookBytes(9);
    folder_.Write(L"System\\KOV.sys", original);
    Main::PrepareWorkbook();
    const HANDLE holder = CreateFileW(Runnable().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    const auto e = Raised<EFileNotFound>([&] { Main::StoreWorkbook(); });
    ASSERT_TRUE(e) << "no error";
    EXPECT_EQ(WideToUtf8(e->Message()), "指定されたファイルが見つかりません ");
    CloseHandle(holder);
    EXPECT_TRUE(SameBytes(ReadBytes(Runnable()), WithFirstByte(original, 0x50)));
}

TEST_F(WorkbookTest, CrashWithTheWorkbookOpenStillStoresWhatItSaved) {
    const std::string original = WorkbookBytes(10);
    folder_.Write(L"System\\KOV.sys", original);
    Script("write 2000 CAFE\ncrash\n");
    Main::PrepareWorkbook();
    EXPECT_EQ(Main::RunWorkbook(), Main::TWorkbookRun::Released);
    EXPECT_FALSE(Exists(InControl(L"error.txt")));
    Main::StoreWorkbook();
    EXPECT_TRUE(SameBytes(ReadBytes(Stored()), WithFirstByte(Patched(original, 2000, "\xCA\xFE"),
                                                             Main::StoredFirstByte)));
}

TEST(WriteFirstByte, WritesInPlaceWhileOthersReadAndWrite) {
    TempFolder folder;
    const std::wstring path = folder.Write(L"file.bin", "0123456789");
    const HANDLE other =
        CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    Main::WriteFirstByte(path, 0xAB);
    CloseHandle(other);
    EXPECT_EQ(ReadBytes(path), "\xAB"
                               "123456789");
}

TEST(WriteFirstByte, NeverCreatesAndReportsThePlatformCode) {
    TempFolder folder;
    const std::pair<std::wstring, int32_t> cases[] = {
        {folder.Path() + L"\\missing.bin", ERROR_FILE_NOT_FOUND},
        // A folder of that name: access is denied.
        {folder.MakeDir(L"folder.bin"), ERROR_ACCESS_DENIED},
    };
    // Clang 14 cannot capture a structured binding: the lambda binds the path anew.
    for (const auto& [path, code] : cases) {
        const auto e = Raised<EInOutError>(
            [&file = path] { Main::WriteFirstByte(file, Main::StoredFirstByte); });
        ASSERT_TRUE(e) << "no error for " << WideToUtf8(path);
        EXPECT_EQ(e->ErrorCode(), code);
    }
    EXPECT_FALSE(Exists(folder.Path() + L"\\missing.bin"));
}
} // namespace
