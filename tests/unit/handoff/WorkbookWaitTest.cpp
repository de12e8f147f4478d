#include <windows.h>

#include <atomic>
#include <chrono>
#include <iostream>
#include <optional>
#include <thread>
#include <vector>

#include "catalogue/MainVars.h"
#include "forms/core/Application.h"
#include "handoff/Workbook.h"
#include "handoff/WorkbookWait.h"
#include "runtime/Exception.h"
#include "runtime/HandleWin32.h"
#include "tests/support/Wait.h"
#include "tests/unit/handoff/WorkbookFixture.h"

namespace {
// CPU time of this whole process, user and kernel, in milliseconds.
ULONGLONG ProcessCpuMs() {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto value = [](FILETIME t) { return (ULONGLONG(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    return (value(kernel) + value(user)) / 10000;
}

// Polls without pausing, keeping a core busy, until the condition holds or the time-out
// passes.
template <class Pred> bool WaitUntilSpinning(Pred pred, ULONGLONG milliseconds) {
    for (const ULONGLONG end = GetTickCount64() + milliseconds; GetTickCount64() < end;)
        if (pred()) return true;
    return pred();
}

// A window of the waiting thread that answers 42; another thread's sends to it return
// only while that thread dispatches messages.
constexpr UINT Ping = WM_APP + 1;

HWND CreateAnsweringWindow() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = [](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
        return msg == Ping ? 42 : DefWindowProcW(hwnd, msg, wParam, lParam);
    };
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"BrisantaTestAnswer";
    RegisterClassW(&wc);
    return CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           wc.hInstance, nullptr);
}

class WorkbookWaitTest : public WorkbookFixture {};

TEST_F(WorkbookWaitTest, WaitSleepsAndKeepsAnsweringWhileTheWorkbookIsOpen) {
    // The measure must see a busy core, or a low figure below would prove nothing. The spin
    // lasts until 150 ms of CPU are counted, however the machine's other work shares the
    // cores; a measure that counts nothing fails at the time-out.
    const ULONGLONG spinStart = ProcessCpuMs();
    ASSERT_TRUE(WaitUntilSpinning([&] { return ProcessCpuMs() - spinStart >= 150; }, 5000));

    const std::string original = WorkbookBytes(20);
    folder_.Write(L"System\\KOV.sys", original);
    sheet_->Script("wait release\n");
    Main::PrepareWorkbook();
    const HWND window = CreateAnsweringWindow();
    const DWORD waitingThread = GetCurrentThreadId();
    std::atomic<int> sent = 0, answered = 0;
    std::thread user([&] {
        EXPECT_TRUE(sheet_->WaitFor(standin::RecordFile));
        // A request to quit, which must not end the wait.
        PostThreadMessageW(waitingThread, WM_QUIT, 0, 0);
        // Five seconds of a user's messages, every 100 ms: the stretch the wait is measured over.
        for (const ULONGLONG end = GetTickCount64() + 5000; GetTickCount64() < end; Sleep(100)) {
            DWORD_PTR result = 0;
            ++sent;
            if (SendMessageTimeoutW(window, Ping, 0, 0, SMTO_NORMAL, 1000, &result) && result == 42)
                ++answered;
        }
        folder_.Write(L"control\\release", "");
    });

    const ULONGLONG cpuStart = ProcessCpuMs(), wallStart = GetTickCount64();
    EXPECT_EQ(Main::RunWorkbook(), Main::TWorkbookRun::Released);
    const ULONGLONG cpu = ProcessCpuMs() - cpuStart, wall = GetTickCount64() - wallStart;
    user.join();
    DestroyWindow(window);

    std::cout << "waited " << wall << " ms using " << cpu << " ms of CPU\n";
    RecordProperty("WaitCpuMs", std::to_string(cpu));
    RecordProperty("WaitWallMs", std::to_string(wall));
    EXPECT_GE(wall, 5000u);
    EXPECT_LT(cpu * 10, wall);
    EXPECT_EQ(answered, sent);
    EXPECT_GE(answered, 20);
    EXPECT_TRUE(Application->Terminated());

    Main::StoreWorkbook();
    EXPECT_TRUE(SameBytes(ReadBytes(Stored()), WithFirstByte(original, Main::StoredFirstByte)));
}

// Holds the file for ms as a spreadsheet application does (others may read, not write);
// `holding` is set once it holds.
void Hold(const std::wstring& path, DWORD ms, std::atomic<bool>* holding = nullptr) {
    // The wait's own look opens the file exclusively for a moment: try again then.
    UniqueFile file;
    ASSERT_TRUE(WaitUntil([&] {
        file = UniqueFile(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                      nullptr, OPEN_EXISTING, 0, nullptr));
        return static_cast<bool>(file);
    }));
    if (holding) *holding = true;
    Sleep(ms); // the hold under test
}

// Holds the file for a while, lets it go for a moment and takes it up again, as an
// application that saves through a temporary file and a rename does; then lets it go.
// The times are what the wait is tested against.
void HoldWithAGap(const std::wstring& path, DWORD beforeMs, DWORD gapMs, DWORD afterMs,
                  std::atomic<bool>* holding) {
    Hold(path, beforeMs, holding);
    Sleep(gapMs); // the gap under test
    Hold(path, afterMs);
}

TEST_F(WorkbookWaitTest, WorkbookHandedOnIsStoredOnlyAfterItIsReleased) {
    const std::string original = WorkbookBytes(21);
    folder_.Write(L"System\\KOV.sys", original);
    // The started process lets go and ends; a detached one keeps the workbook for 2 s.
    sheet_->Script("close\nspawn child.txt\nwait child-holding\n");
    sheet_->Write(L"child.txt",
                  "open\nmark child-holding\nsleep 2000\nmark child-releasing\nclose\n");
    Main::PrepareWorkbook();
    const ULONGLONG start = GetTickCount64();
    EXPECT_EQ(Main::RunWorkbook(), Main::TWorkbookRun::Released);
    const ULONGLONG waited = GetTickCount64() - start;
    EXPECT_TRUE(PathExists(sheet_->Path(L"child-releasing")));
    EXPECT_GE(waited, 2500u);

    EXPECT_NO_THROW(Main::StoreWorkbook());
    EXPECT_FALSE(PathExists(Runnable()));
    EXPECT_TRUE(SameBytes(ReadBytes(Stored()), WithFirstByte(original, Main::StoredFirstByte)));
}

TEST_F(WorkbookWaitTest, WindowMessagesDoNotEndTheWaitForALaunchedProcess) {
    folder_.Write(L"System\\KOV.sys", WorkbookBytes(27));
    // The application lets the workbook go at once but lives on for 2.5 s.
    sheet_->Script("close\nsleep 2500\n");
    Main::PrepareWorkbook();
    const HWND window = CreateAnsweringWindow();
    std::atomic<bool> done = false;
    std::thread sender([&] {
        while (!done) {
            PostMessageW(window, Ping, 0, 0);
            Sleep(50); // a steady stream of messages, which the wait is tested under
        }
    });
    const ULONGLONG start = GetTickCount64();
    EXPECT_EQ(Main::RunWorkbook(), Main::TWorkbookRun::Released);
    const ULONGLONG waited = GetTickCount64() - start;
    done = true;
    sender.join();
    DestroyWindow(window);
    EXPECT_GE(waited, 3000u); // 0.6 s held, 2.5 s alive
    EXPECT_TRUE(sheet_->RecordExists());
}

TEST_F(WorkbookWaitTest, AMessageAfterTheLaunchersEndIsLeftForTheWaitThatFollows) {
    // The launcher ends while a message of the wait is dispatched, and the user's close
    // comes right after: it must not count as asked for while the launcher ran.
    const UniqueHandle launcher(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    bool closeAsked = false;
    Main::THost host = Main::Host();
    host.PumpMessage = [&] {
        MSG msg;
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
        if (msg.message == WM_APP) {
            SetEvent(launcher.get());
            PostThreadMessageW(GetCurrentThreadId(), WM_APP + 1, 0, 0);
        }
        closeAsked = closeAsked || msg.message == WM_APP + 1;
        return true;
    };
    const Main::TScopedHost scope(std::move(host));
    PostThreadMessageW(GetCurrentThreadId(), WM_APP, 0, 0);
    EXPECT_FALSE(Main::WaitForProcessEnd(launcher.get(), folder_.Path() + L"\\none.xlsm"));
    EXPECT_FALSE(closeAsked);
    MSG msg;
    EXPECT_TRUE(PeekMessageW(&msg, nullptr, WM_APP + 1, WM_APP + 1, PM_REMOVE));
}

TEST_F(WorkbookWaitTest, LauncherThatEndsBeforeTheWorkbookIsTakenUpGetsTheGrace) {
    const std::string original = WorkbookBytes(24);
    folder_.Write(L"System\\KOV.sys", original);
    // The started process never opens the workbook; the one it starts does so only later.
    sheet_->Script("spawn child.txt\n", false);
    sheet_->Write(L"child.txt",
                  "sleep 1500\nopen\nmark child-holding\nwrite 3000 ABCD\nsleep 1000\n"
                  "mark child-releasing\nclose\n");
    Main::PrepareWorkbook();
    const ULONGLONG start = GetTickCount64();
    EXPECT_EQ(Main::RunWorkbook(), Main::TWorkbookRun::Released);
    const ULONGLONG waited = GetTickCount64() - start;
    EXPECT_TRUE(PathExists(sheet_->Path(L"child-releasing")));
    EXPECT_GE(waited, 2400u);
    EXPECT_LT(waited, Main::HandOverGrace);

    Main::StoreWorkbook();
    EXPECT_FALSE(PathExists(sheet_->Path(standin::ErrorFile)));
    EXPECT_TRUE(SameBytes(ReadBytes(Stored()), WithFirstByte(Patched(original, 3000, "\xAB\xCD"),
                                                             Main::StoredFirstByte)));
}

TEST_F(WorkbookWaitTest, ACloseAskedForBeforeAnotherProcessHoldsTheWorkbookWaitsForItsRelease) {
    const std::string original = WorkbookBytes(25);
    folder_.Write(L"System\\KOV.sys", original);
    // Asked from the start: the launched process keeps its time, and the process it hands
    // the workbook to is waited for until it lets go.
    Main::THost host = Main::Host();
    host.CloseRequested = [] { return true; };
    const Main::TScopedHost scope(std::move(host));
    sheet_->Script("sleep 1000\nclose\nspawn child.txt\nwait child-holding\n");
    sheet_->Write(L"child.txt",
                  "open\nmark child-holding\nsleep 2000\nmark child-releasing\nclose\n");
    Main::PrepareWorkbook();
    const ULONGLONG start = GetTickCount64();
    EXPECT_EQ(Main::RunWorkbook(), Main::TWorkbookRun::Released);
    const ULONGLONG waited = GetTickCount64() - start;
    EXPECT_GE(waited, 3500u);
    EXPECT_TRUE(PathExists(sheet_->Path(L"child-releasing")));
    EXPECT_NO_THROW(Main::StoreWorkbook());
    EXPECT_TRUE(SameBytes(ReadBytes(Stored()), WithFirstByte(original, Main::StoredFirstByte)));
}

// The looks of a wait at a workbook that is held from one look to another, with a close
// asked for at a given look, or posted after one (asked for when the wait dispatches it).
struct TScriptedLooks {
    TScriptedLooks(int from, int until, int close, int closePostedAfter = 0)
        : heldFrom(from), heldUntil(until), closeAt(close), postAfter(closePostedAfter) {}
    int heldFrom, heldUntil, closeAt, postAfter;
    int looks = 0;
    bool closeAsked = false;
    std::vector<std::chrono::steady_clock::time_point> at;
    bool Look() {
        ++looks;
        at.push_back(std::chrono::steady_clock::now());
        if (looks == closeAt) closeAsked = true;
        if (looks == postAfter) PostThreadMessageW(GetCurrentThreadId(), CloseMessage, 0, 0);
        return looks >= heldFrom && looks <= heldUntil;
    }
    bool Pump() {
        MSG msg;
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
        closeAsked = closeAsked || msg.message == CloseMessage;
        return true;
    }
    static constexpr UINT CloseMessage = WM_APP;
};

TEST_F(WorkbookWaitTest, OnlyACloseAskedForWhileAnotherProcessHoldsTheWorkbookEndsTheWait) {
    const struct {
        const char* name;
        DWORD grace;
        TScriptedLooks looks;
        int minLooks, maxLooks;
    } cases[] = {
        // Asked for while nobody holds it yet: the grace goes on, the late opener is waited
        // for until it lets go, and the release is confirmed.
        {"asked in the grace", 10000, {3, 6, 1}, 8, 9},
        // Asked for while it is held: the wait ends at the next look.
        {"asked while held", 0, {1, 1000, 3}, 3, 4},
        // Taken up and then asked for, both before the grace's next look: the look right
        // after the close finds it held, so it counts as asked for while held.
        {"posted once held", 10000, {2, 6, 0, 1}, 2, 3},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        Main::THost host = Main::Host();
        host.CloseRequested = [&] { return c.looks.closeAsked; };
        host.PumpMessage = [&] { return c.looks.Pump(); };
        const Main::TScopedHost scope(std::move(host));
        EXPECT_TRUE(Main::WaitForRelease([&] { return c.looks.Look(); }, c.grace));
        EXPECT_GE(c.looks.looks, c.minLooks);
        EXPECT_LE(c.looks.looks, c.maxLooks);
    }
}

TEST_F(WorkbookWaitTest, AReleaseIsConfirmedByTwoFreeLooksAFullSecondApart) {
    // Repeated: the coarse tick count made the second look up to a tick early, now and then.
    for (const DWORD grace : {0u, 0u, 600u, 0u}) {
        TScriptedLooks looks{0, 0, 0};
        EXPECT_FALSE(Main::WaitForRelease([&] { return looks.Look(); }, grace));
        ASSERT_GE(looks.at.size(), 2u);
        const auto last = looks.at.end() - 1;
        EXPECT_GE(*last - *(last - 1), std::chrono::milliseconds(Main::ReleaseConfirmInterval));
        EXPECT_GE(*last - looks.at.front(),
                  std::chrono::milliseconds(grace + Main::ReleaseConfirmInterval));
    }
}

TEST_F(WorkbookWaitTest, AMomentFreeInTheMiddleOfASaveIsNoRelease) {
    const std::wstring path = folder_.Write(L"System\\Chart_R3.xlsm", WorkbookBytes(26));
    std::atomic<bool> holding = false;
    std::thread application([&] { HoldWithAGap(path, 600, 400, 1500, &holding); });
    EXPECT_TRUE(WaitUntil([&] { return holding.load(); }));
    const ULONGLONG start = GetTickCount64();
    Main::WaitForRelease(path, 0);
    const ULONGLONG waited = GetTickCount64() - start;
    application.join();
    // Released only after the second hold, and confirmed a second later.
    EXPECT_GE(waited, 2400u);
    EXPECT_LT(waited, 5000u);
}

TEST_F(WorkbookWaitTest, GraceLetsALateOpenerHoldTheWorkbook) {
    const std::wstring path = folder_.Write(L"System\\Chart_R3.xlsm", WorkbookBytes(22));
    // Nobody holds it for the first second (not even for a moment, which a look could see).
    std::thread application([&] {
        Sleep(1000);
        Hold(path, 1000);
    });
    const ULONGLONG start = GetTickCount64();
    EXPECT_TRUE(Main::WaitForRelease(path, 10000));
    const ULONGLONG waited = GetTickCount64() - start;
    application.join();
    // Released after about 2 s and its confirmation: well before the grace would end.
    EXPECT_GE(waited, 2900u);
    EXPECT_LT(waited, 8000u);
}

TEST_F(WorkbookWaitTest, GraceRunsOutWhenNobodyOpensTheWorkbook) {
    const std::wstring path = folder_.Write(L"System\\Chart_R3.xlsm", WorkbookBytes(23));
    for (const DWORD grace : {1000u, 0u}) {
        const ULONGLONG start = GetTickCount64();
        EXPECT_FALSE(Main::WaitForRelease(path, grace));
        const ULONGLONG waited = GetTickCount64() - start;
        // The grace, then a free look confirmed a second later.
        EXPECT_GE(waited, grace + Main::ReleaseConfirmInterval);
        EXPECT_LT(waited, grace + Main::ReleaseConfirmInterval + 700);
    }
}
} // namespace

namespace {
// Holds a file as a spreadsheet application does (others may read, not write) while it
// lives.
class Holder {
public:
    explicit Holder(const std::wstring& path)
        : file_(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, 0, nullptr)) {}
    bool Holds() const { return static_cast<bool>(file_); }

private:
    UniqueFile file_;
};

TEST_F(WorkbookWaitTest, WindowsAnswerIsTakenAndOnlyWithoutOneTheFileIsOpenedToSee) {
    const std::wstring path = folder_.Write(L"System\\Chart_R3.xlsm", WorkbookBytes(28));
    const struct {
        const char* name;
        bool held;
        std::optional<bool> answer;
        bool expected;
    } cases[] = {
        // The answer wins over what an open would find, either way.
        {"answered held, nobody holds it", false, true, true},
        {"answered free, held", true, false, false},
        // No answer: the exclusive open tells.
        {"no answer, held", true, std::nullopt, true},
        {"no answer, free", false, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<Holder> holder;
        if (c.held) {
            ASSERT_TRUE(holder.emplace(path).Holds());
        }
        std::wstring asked;
        EXPECT_EQ(Main::HeldOpen(path,
                                 [&](const std::wstring& p) {
                                     asked = p;
                                     return c.answer;
                                 }),
                  c.expected);
        EXPECT_EQ(asked, path);
    }
}

TEST_F(WorkbookWaitTest, AWorkbookWrittenDuringTheGraceEndsItAsIfSeenHeld) {
    TScriptedLooks looks{0, 0, 0};
    int writtenLooks = 0;
    const ULONGLONG start = GetTickCount64();
    EXPECT_TRUE(Main::WaitForRelease([&] { return looks.Look(); }, 20000,
                                     [&] { return ++writtenLooks >= 3; }));
    const ULONGLONG waited = GetTickCount64() - start;
    // Three looks into the grace, then the release confirmed: far short of the grace.
    EXPECT_GE(waited, 2 * Main::HeldOpenInterval + Main::ReleaseConfirmInterval);
    EXPECT_LT(waited, 5000u);
}
} // namespace
