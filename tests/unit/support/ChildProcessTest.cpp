// What a test starts ends with it: the process, and the copy of the stand-in that it
// spawns detached, whether the test owns one process or its own job.
#include <gtest/gtest.h>

#include <windows.h>

#include "runtime/HandleWin32.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/StandinControl.h"
#include "tests/support/TempFolder.h"

namespace {
// Nobody holds the file against writing any more.
bool Free(const std::wstring& path) {
    return static_cast<bool>(UniqueFile(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr)));
}

class ChildProcessTest : public testing::Test {
protected:
    // The stand-in's first copy spawns a second one that holds the workbook until ended.
    void SetUp() override {
        sheet_.Script("spawn child.txt\nwait never 120000\n", false);
        sheet_.Write(L"child.txt", "open\nmark child-holding\nwait never 120000\n");
    }
    std::wstring CommandLine() const {
        return L"\"" + std::wstring(STANDIN_SHEET_EXE) + L"\" \"" + workbook_ + L"\"";
    }

    TempFolder folder_;
    StandinControl sheet_{folder_.MakeDir(L"control")};
    std::wstring workbook_ = folder_.Write(L"book.xlsm", "PK");
};

TEST_F(ChildProcessTest, EndsWithTheProcessWhatItSpawned) {
    {
        const ChildProcess standin(CommandLine());
        ASSERT_TRUE(sheet_.WaitFor(L"child-holding")) << sheet_.Error();
        EXPECT_FALSE(standin.WaitForExit(0));
        EXPECT_FALSE(Free(workbook_));
    }
    EXPECT_TRUE(Free(workbook_));
}

TEST_F(ChildProcessTest, EndOwnChildrenEndsWhatThisProcessStartedAndSparesItself) {
    OwnChildren();
    std::wstring commandLine = CommandLine();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    ASSERT_TRUE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &started));
    const UniqueHandle thread(started.hThread), process(started.hProcess);
    ASSERT_TRUE(sheet_.WaitFor(L"child-holding")) << sheet_.Error();
    EndOwnChildren();
    EXPECT_EQ(WaitForSingleObject(process.get(), 0), WAIT_OBJECT_0);
    EXPECT_TRUE(Free(workbook_));
}
} // namespace
