// The session-end block of a workbook run, seen through the program's table of the two
// system calls: Wine cannot tell which reason a window has registered.
#include <windows.h>

#include <string>
#include <vector>

#include "catalogue/MainVars.h"
#include "forms/core/Application.h"
#include "handoff/ShutdownBlock.h"
#include "handoff/Workbook.h"
#include "handoff/WorkbookWait.h"
#include "runtime/Exception.h"
#include "tests/unit/handoff/WorkbookFixture.h"

namespace {
// What the injected calls saw: each call with the window, and whether at that moment the
// workbook was held (the stand-in's marker) and stored back.
struct TCall {
    std::string what;
    HWND window;
    std::wstring reason;
    bool held, stored;
};
std::vector<TCall> calls;
const StandinControl* sheet = nullptr;

bool StoredBack() {
    return GetFileAttributesW((Main::SystemDir + L"\\KOV.sys").c_str()) != INVALID_FILE_ATTRIBUTES;
}
bool Holding() {
    return sheet->Has(L"holding") && !sheet->Has(L"released");
}

class ShutdownBlockTest : public WorkbookFixture {
protected:
    void SetUp() override {
        WorkbookFixture::SetUp();
        calls.clear();
        sheet = sheet_.get();
        window_ = Application->Handle();
        Main::ShutdownBlockCalls.Create = [](HWND w, LPCWSTR reason) -> BOOL {
            calls.push_back({"create", w, reason, Holding(), StoredBack()});
            return TRUE;
        };
        Main::ShutdownBlockCalls.Destroy = [](HWND w) -> BOOL {
            calls.push_back({"destroy", w, L"", Holding(), StoredBack()});
            return TRUE;
        };
    }
    void TearDown() override {
        Main::ShutdownBlockCalls = {};
        WorkbookFixture::TearDown();
    }

    // The block belongs to the application window here; every look of the wait notes
    // whether the block is on while the stand-in holds.
    Main::THost BlockingHost() {
        Main::THost host = Main::Host();
        host.BlockOwner = [this] { return window_; };
        host.PumpMessage = [this] {
            const bool pumped = Application->ProcessMessage();
            if (Holding()) activeWhileHeld_ = activeWhileHeld_ && Main::TShutdownBlock::Active();
            sawHold_ = sawHold_ || Holding();
            return pumped;
        };
        return host;
    }

    HWND window_ = nullptr;
    bool activeWhileHeld_ = true, sawHold_ = false;
    Main::TScopedHost blockingHost_{BlockingHost()};
};

TEST_F(ShutdownBlockTest, TheReasonIsRegisteredWhileTheWorkbookIsOutAndRemovedOnceStoredBack) {
    folder_.Write(L"System\\KOV.sys", WorkbookBytes(40));
    sheet_->Script("mark holding\nsleep 800\nmark released\n");
    Main::PrepareWorkbook();
    // A message now and then, so that the wait pumps while the stand-in holds the workbook.
    const UINT_PTR ticks = SetTimer(nullptr, 0, 50, nullptr);
    EXPECT_EQ(Main::RunAndStoreWorkbook(), Main::TWorkbookRun::Released);
    KillTimer(nullptr, ticks);

    EXPECT_TRUE(sawHold_);
    EXPECT_TRUE(activeWhileHeld_);
    EXPECT_FALSE(Main::TShutdownBlock::Active());
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].what, "create");
    EXPECT_EQ(calls[0].window, window_);
    EXPECT_EQ(calls[0].reason,
              L"分析用のブックを実行中です。表計算ソフトを終了してからもう一度お試し下さい。");
    EXPECT_FALSE(calls[0].stored);
    EXPECT_EQ(calls[1].what, "destroy");
    EXPECT_EQ(calls[1].window, window_);
    EXPECT_TRUE(calls[1].stored);
}

TEST_F(ShutdownBlockTest, AFailedStoreBackStillRemovesTheReason) {
    folder_.Write(L"System\\KOV.sys", WorkbookBytes(41));
    sheet_->Script("close\nmove-folder moved\n");
    Main::PrepareWorkbook();
    EXPECT_THROW(Main::RunAndStoreWorkbook(), EDirectoryNotFound);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].what, "destroy");
    EXPECT_FALSE(Main::TShutdownBlock::Active());
}
} // namespace
