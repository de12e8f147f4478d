#include <windows.h>

#include "catalogue/MainVars.h"
#include "handoff/Workbook.h"
#include "runtime/Exception.h"
#include "runtime/HandleWin32.h"
#include "runtime/Utf8.h"
#include "tests/support/Raised.h"
#include "tests/unit/handoff/WorkbookFixture.h"

namespace {
DWORD Attributes(const std::wstring& path) {
    return GetFileAttributesW(path.c_str());
}

constexpr DWORD ReadOnlyOrHidden = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN;

class WorkbookTest : public WorkbookFixture {};

TEST_F(WorkbookTest, StoredFormIsPreparedLaunchedAndStoredBack) {
    const std::string original = WithFirstByte(WorkbookBytes(1), Main::StoredFirstByte);
    folder_.Write(L"System\\KOV.sys", original);
    folder_.Write(L"System\\SelectedCity.dat", "selection\r\n");
    sheet_->Script("write 1000 DEADBEEF\n");

    Main::PrepareWorkbook();
    EXPECT_FALSE(PathExists(Stored()));
    // 0x50 is the letter P, with which the file begins like a ZIP package again.
    EXPECT_TRUE(SameBytes(ReadBytes(Runnable()), WithFirstByte(original, 0x50)));

    EXPECT_EQ(Main::RunWorkbook(), Main::TWorkbookRun::Released);
    // The application saw a ZIP package, the selection file beside it, and worked in the
    // System folder; nothing was added to its command line.
    EXPECT_EQ(sheet_->Recorded(L"firstbyte"), L"0x50");
    EXPECT_EQ(sheet_->Recorded(L"selection"), L"present");
    EXPECT_EQ(ReadBytes(sheet_->Path(standin::SelectionCopy)), "selection\r\n");
    EXPECT_EQ(sheet_->Recorded(L"directory"), Main::SystemDir);
    EXPECT_EQ(sheet_->Recorded(L"workbook"), Runnable());
    const std::wstring commandLine = sheet_->Recorded(L"commandline");
    const std::wstring tail = L"\\standin-sheet.exe\" \"" + Runnable() + L"\" ";
    // A command line shorter than the expected tail is compared whole. Without the minimum the
    // subtraction would wrap around and substr would throw instead of the test failing.
    EXPECT_EQ(commandLine.substr(commandLine.size() - std::min(commandLine.size(), tail.size())),
              tail);
    EXPECT_EQ(sheet_->Recorded(L"show"), std::to_wstring(SW_SHOWNORMAL));

    Main::StoreWorkbook();
    EXPECT_FALSE(PathExists(Runnable()));
    EXPECT_TRUE(SameBytes(ReadBytes(Stored()), Patched(original, 1000, "\xDE\xAD\xBE\xEF")));
    EXPECT_EQ(Attributes(Stored()) & ReadOnlyOrHidden, 0u);
}

TEST_F(WorkbookTest, RunnableFormLeftByACutOffRunIsLaunchedAsFound) {
    const std::string original = WorkbookBytes(2);
    folder_.Write(L"System\\Chart_R3.xlsm", original);

    Main::PrepareWorkbook();
    EXPECT_TRUE(SameBytes(ReadBytes(Runnable()), original));
    EXPECT_EQ(Main::RunWorkbook(), Main::TWorkbookRun::Released);
    EXPECT_EQ(sheet_->Recorded(L"workbook"), Runnable());
    // No selection file was written in this test, and the launch goes ahead without one.
    EXPECT_EQ(sheet_->Recorded(L"selection"), L"absent");
    Main::StoreWorkbook();

    EXPECT_FALSE(PathExists(Runnable()));
    EXPECT_TRUE(SameBytes(ReadBytes(Stored()), WithFirstByte(original, Main::StoredFirstByte)));
}

TEST_F(WorkbookTest, NeitherFormLeavesNothingToLaunch) {
    // With neither form there, preparing returns without an error and creates nothing.
    Main::PrepareWorkbook();
    EXPECT_FALSE(PathExists(Stored()));
    EXPECT_FALSE(PathExists(Runnable()));
}

TEST_F(WorkbookTest, BothFormsLaunchTheRunnableOneAndKeepIt) {
    const std::string stored = WithFirstByte(WorkbookBytes(3), Main::StoredFirstByte);
    const std::string runnable = WorkbookBytes(4);
    folder_.Write(L"System\\KOV.sys", stored);
    folder_.Write(L"System\\Chart_R3.xlsm", runnable);
    sheet_->Script("write 10 0102\n");

    Main::PrepareWorkbook();
    // The rename does not replace the runnable form, so the stored one keeps its name.
    EXPECT_TRUE(SameBytes(ReadBytes(Stored()), WithFirstByte(stored, 0x50)));
    EXPECT_TRUE(SameBytes(ReadBytes(Runnable()), runnable));
    EXPECT_EQ(Main::RunWorkbook(), Main::TWorkbookRun::Released);
    Main::StoreWorkbook();

    // The stored form had its first byte set to 0x50 and then set back, so it ends as it began.
    // The application's change is in the runnable form, which keeps its name and its P.
    EXPECT_TRUE(SameBytes(ReadBytes(Stored()), stored));
    EXPECT_TRUE(SameBytes(ReadBytes(Runnable()), Patched(runnable, 10, "\x01\x02")));
}

TEST_F(WorkbookTest, ZeroByteStoredFormGrowsToItsFirstByte) {
    // There is no first byte to replace, so writing it makes the file one byte long, and it stays
    // that long through the round trip.
    folder_.Write(L"System\\KOV.sys", "");
    Main::PrepareWorkbook();
    EXPECT_EQ(ReadBytes(Runnable()), "\x50");
    EXPECT_EQ(Main::RunWorkbook(), Main::TWorkbookRun::Released);
    EXPECT_EQ(sheet_->Recorded(L"firstbyte"), L"0x50");
    Main::StoreWorkbook();
    EXPECT_EQ(ReadBytes(Stored()), std::string(1, static_cast<char>(Main::StoredFirstByte)));
}

TEST_F(WorkbookTest, LockedStoredFormIsNeitherChangedNorMoved) {
    const std::string original = WithFirstByte(WorkbookBytes(5), Main::StoredFirstByte);
    folder_.Write(L"System\\KOV.sys", original);
    // Another process that reads it and lets nobody write.
    UniqueFile holder(CreateFileW(Stored().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(holder);
    // The first byte is written before the rename, so a refused write ends the preparation with
    // the file still under its stored name.
    const auto e = Raised<EInOutError>([&] { Main::PrepareWorkbook(); });
    ASSERT_TRUE(e) << "no error";
    EXPECT_EQ(e->ErrorCode(), ERROR_SHARING_VIOLATION);
    holder.reset();
    EXPECT_TRUE(SameBytes(ReadBytes(Stored()), original));
    EXPECT_FALSE(PathExists(Runnable()));
}

TEST_F(WorkbookTest, ReadOnlyStoredFormIsNeitherChangedNorMoved) {
    const std::string original = WithFirstByte(WorkbookBytes(6), Main::StoredFirstByte);
    folder_.Write(L"System\\KOV.sys", original);
    SetFileAttributesW(Stored().c_str(), FILE_ATTRIBUTE_READONLY);
    // Finds out whether the read-only attribute stops this user at all.
    UniqueFile probe(CreateFileW(Stored().c_str(), GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                 nullptr));
    if (probe) {
        // The skip leaves the test at once, so the handle is closed and the attribute cleared
        // here; Windows does not delete a read-only file, and the temp folder has to go.
        probe.reset();
        SetFileAttributesW(Stored().c_str(), FILE_ATTRIBUTE_NORMAL);
        // Wine lets root write read-only files; Windows and other users are refused.
        GTEST_SKIP() << "this user may write read-only files here";
    }
    const auto e = Raised<EInOutError>([&] { Main::PrepareWorkbook(); });
    ASSERT_TRUE(e) << "no error";
    // The attribute gives access denied, where another process's lock gives a sharing violation.
    EXPECT_EQ(e->ErrorCode(), ERROR_ACCESS_DENIED);
    SetFileAttributesW(Stored().c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_TRUE(SameBytes(ReadBytes(Stored()), original));
    EXPECT_FALSE(PathExists(Runnable()));
}

TEST_F(WorkbookTest, AttributesSetDuringTheRunAreClearedBeforeStoring) {
    for (const char* attribute : {"readonly", "hidden"}) {
        SCOPED_TRACE(attribute);
        const std::string original = WorkbookBytes(7);
        folder_.Write(L"System\\KOV.sys", original);
        sheet_->Script(std::string("close\nattrib ") + attribute + "\n");
        Main::PrepareWorkbook();
        EXPECT_EQ(Main::RunWorkbook(), Main::TWorkbookRun::Released);
        // Proves that the attribute was on when the run ended, so that its absence further down is
        // the work of StoreWorkbook.
        EXPECT_NE(Attributes(Runnable()) & ReadOnlyOrHidden, 0u);
        Main::StoreWorkbook();
        EXPECT_EQ(Attributes(Stored()) & ReadOnlyOrHidden, 0u);
        EXPECT_TRUE(SameBytes(ReadBytes(Stored()), WithFirstByte(original, Main::StoredFirstByte)));
        // Lets the next attribute start from a newly written file.
        DeleteFileW(Stored().c_str());
    }
}

TEST_F(WorkbookTest, SystemFolderGoneDuringTheRun) {
    const std::string original = WorkbookBytes(8);
    folder_.Write(L"System\\KOV.sys", original);
    sheet_->Script("close\nmove-folder System.gone\n");
    Main::PrepareWorkbook();
    EXPECT_EQ(Main::RunWorkbook(), Main::TWorkbookRun::Released);
    const auto e = Raised<EDirectoryNotFound>([&] { Main::StoreWorkbook(); });
    ASSERT_TRUE(e) << "no error";
    EXPECT_EQ(WideToUtf8(e->Message()), "指定されたパスが見つかりません");
    // The folder now lies under the control folder. The workbook in it still has its runnable name
    // and first byte, so the failed store has changed nothing.
    EXPECT_TRUE(SameBytes(ReadBytes(sheet_->Path(L"System.gone\\Chart_R3.xlsm")),
                          WithFirstByte(original, 0x50)));
}

TEST_F(WorkbookTest, WorkbookStillUnderItsRunnableNameMeansNoStoredForm) {
    // What StoreWorkbook finds when the rename back could not happen.
    const std::string original = WorkbookBytes(9);
    folder_.Write(L"System\\KOV.sys", original);
    Main::PrepareWorkbook();
    // This handle shares neither writing nor deleting, so the rename back is refused. The first
    // byte is then to be written under the stored name, where there is no file, hence a file not
    // found although the workbook exists.
    UniqueFile holder(CreateFileW(Runnable().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(holder);
    const auto e = Raised<EFileNotFound>([&] { Main::StoreWorkbook(); });
    ASSERT_TRUE(e) << "no error";
    // The blank at the end belongs to the message.
    EXPECT_EQ(WideToUtf8(e->Message()), "指定されたファイルが見つかりません ");
    holder.reset();
    EXPECT_TRUE(SameBytes(ReadBytes(Runnable()), WithFirstByte(original, 0x50)));
}

TEST_F(WorkbookTest, CrashWithTheWorkbookOpenStillStoresWhatItSaved) {
    const std::string original = WorkbookBytes(10);
    folder_.Write(L"System\\KOV.sys", original);
    sheet_->Script("write 2000 CAFE\ncrash\n");
    Main::PrepareWorkbook();
    // A crash with the workbook open counts as Released too, so storing goes on as after an
    // ordinary close, with CA FE at offset 2000 kept.
    EXPECT_EQ(Main::RunWorkbook(), Main::TWorkbookRun::Released);
    EXPECT_FALSE(PathExists(sheet_->Path(standin::ErrorFile)));
    Main::StoreWorkbook();
    EXPECT_TRUE(SameBytes(ReadBytes(Stored()), WithFirstByte(Patched(original, 2000, "\xCA\xFE"),
                                                             Main::StoredFirstByte)));
}

TEST_F(WorkbookTest, WriteFirstByteWritesInPlaceWhileOthersReadAndWrite) {
    TempFolder folder;
    const std::wstring path = folder.Write(L"file.bin", "0123456789");
    // Holds the file open for writing, so the call below succeeds only if it shares reading and
    // writing itself.
    UniqueFile other(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                 nullptr));
    ASSERT_TRUE(other);
    Main::WriteFirstByte(path, 0xAB);
    other.reset();
    // The literal is split because \x takes in all hex digits that follow it, and the 1 would
    // become part of the escape.
    EXPECT_EQ(ReadBytes(path), "\xAB"
                               "123456789");
}

TEST_F(WorkbookTest, WriteFirstByteNeverCreatesAndReportsThePlatformCode) {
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
    // The failed call must not have left a new file behind.
    EXPECT_FALSE(PathExists(folder.Path() + L"\\missing.bin"));
}
} // namespace
