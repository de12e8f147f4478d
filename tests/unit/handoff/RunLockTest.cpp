/*
 * Exercises the run lock of a System folder. While one lock is held, a second attempt is turned
 * down without an error; once it is released the lock file is gone and the folder counts as free.
 * A folder in which the lock file cannot be made raises an error instead.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "handoff/RunLock.h"
#include "runtime/Exception.h"
#include "tests/support/Files.h"
#include "tests/support/TempFolder.h"

namespace {
TEST(RunLockTest, OneRunAtATimeAndTheLockFileGoesWithItsHolder) {
    TempFolder folder;
    const std::wstring system = folder.MakeDir(L"System");
    const std::wstring lockFile = system + L"\\" + Main::RunLockName;
    Main::TRunLock first(system);
    ASSERT_TRUE(first.Held());
    // This second lock ends with the expression, and its end must not free the first one's, which
    // the next line checks.
    EXPECT_FALSE(Main::TRunLock(system).Held());
    EXPECT_FALSE(Main::TRunLock::Free(system));

    first.Release();
    EXPECT_FALSE(PathExists(lockFile));
    EXPECT_TRUE(Main::TRunLock::Free(system));
    // Looking does not take it.
    EXPECT_FALSE(PathExists(lockFile));
    EXPECT_TRUE(Main::TRunLock(system).Held());
}

// The user is told which folder to put right, with the system's reason.
TEST(RunLockTest, AFolderThatCannotHoldTheLockRaisesTheSystemsCodeAndNamesTheFolder) {
    TempFolder folder;
    const std::wstring system = folder.Path() + L"\\System";
    const struct {
        const char* what;
        bool folderThere;
        int32_t code;
        const wchar_t* reason;
    } cases[] = {
        {"no System folder", false, ERROR_PATH_NOT_FOUND, L"ファイル名の指定が間違っています"},
        // A folder where the lock file should be refuses it as a read-only folder does.
        {"the lock's name taken by a folder", true, ERROR_ACCESS_DENIED,
         L"ファイルへのアクセスが拒否されました"},
    };
    // The cases share one temp folder and their order counts: System must still be missing in the
    // first, and the second creates it along with the folder inside.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.folderThere) folder.MakeDir(std::wstring(L"System\\") + Main::RunLockName);
        try {
            Main::TRunLock lock(system);
            FAIL() << "no error raised";
        } catch (const EInOutError& error) {
            EXPECT_EQ(error.ErrorCode(), c.code);
            EXPECT_EQ(error.Message(), L"フォルダー「" + system +
                                           L"」に書き込めないため、分析を実行できません（" +
                                           c.reason + L"）。");
        }
    }
}
} // namespace
