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
    EXPECT_FALSE(Main::TRunLock(system).Held());
    EXPECT_FALSE(Main::TRunLock::Free(system));

    first.Release();
    EXPECT_FALSE(PathExists(lockFile));
    EXPECT_TRUE(Main::TRunLock::Free(system));
    // Looking does not take it.
    EXPECT_FALSE(PathExists(lockFile));
    EXPECT_TRUE(Main::TRunLock(system).Held());
}

TEST(RunLockTest, AFolderThatCannotHoldTheLockRaisesTheSystemsCode) {
    TempFolder folder;
    try {
        Main::TRunLock lock(folder.Path() + L"\\System");
        FAIL() << "no error raised";
    } catch (const EInOutError& error) {
        EXPECT_EQ(error.ErrorCode(), ERROR_PATH_NOT_FOUND);
    }
}
} // namespace
