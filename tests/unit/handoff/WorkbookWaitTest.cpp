#include <windows.h>

#include <atomic>
#include <iostream>
#include <thread>

#include "catalogue/MainVars.h"
#include "forms/Application.h"
#include "handoff/Workbook.h"
#include "handoff/WorkbookWait.h"
#include "tests/unit/handoff/WorkbookFixture.h"

namespace {
// CPU time of this whole process, user and kernel, in milliseconds.
ULONGLONG ProcessCpuMs() {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto value = [](FILETIME t) { return (ULONGLONG(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    return (value(kernel) + value(user)) / 10000;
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

TEST_F(WorkbookTest, WaitSleepsAndKeepsAnsweringWhileTheWorkbookIsOpen) {
    // The measure must see a busy core, or a low figure below would prove nothing.
    const ULONGLONG spinStart = ProcessCpuMs();
    for (const ULONGLONG end = GetTickCount64() + 300; GetTickCount64() < end;) {
    }
    ASSERT_GE(ProcessCpuMs() - spinStart, 150u);

    const std::string original = WorkbookBytes(20);
    folder_.Write(L"System\\KOV.sys", original);
    Script("open\nwait release\n");
    Main::PrepareWorkbook();
    const HWND window = CreateAnsweringWindow();
    const DWORD waitingThread = GetCurrentThreadId();
    std::atomic<int> sent = 0, answered = 0;
    std::thread user([&] {
        while (!RecordExists())
            Sleep(20);
        // A request to quit, which must not end the wait.
        PostThreadMessageW(waitingThread, WM_QUIT, 0, 0);
        for (const ULONGLONG end = GetTickCount64() + 5000; GetTickCount64() < end; Sleep(100)) {
            DWORD_PTR result = 0;
            ++sent;
            if (SendMessageTimeoutW(window, Ping, 0, 0, SMTO_NORMAL, 1000, &result) && result == 42)
                ++answered;
        }
        folder_.Write(L"control\\release", "");
    });

    const ULONGLONG cpuStart = ProcessCpuMs(), wallStart = GetTickCount64();
    EXPECT_TRUE(Main::RunWorkbook());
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

TEST_F(WorkbookTest, WorkbookHandedOnIsStoredOnlyAfterItIsReleased) {
    const std::string original = WorkbookBytes(21);
    folder_.Write(L"System\\KOV.sys", original);
    // The started process ends at once; a detached one keeps the workbook for 2 s.
    Script("handover 2000\n");
    Main::PrepareWorkbook();
    const ULONGLONG start = GetTickCount64();
    EXPECT_TRUE(Main::RunWorkbook());
    const ULONGLONG waited = GetTickCount64() - start;
    EXPECT_TRUE(Exists(InControl(L"child-releasing")));
    EXPECT_GE(waited, 1900u);

    EXPECT_NO_THROW(Main::StoreWorkbook());
    EXPECT_FALSE(Exists(Runnable()));
    EXPECT_TRUE(SameBytes(ReadBytes(Stored()), WithFirstByte(original, Main::StoredFirstByte)));
}

TEST_F(WorkbookTest, GraceLetsALateOpenerHoldTheWorkbook) {
    const std::wstring path = folder_.Write(L"System\\Chart_R3.xlsm", WorkbookBytes(22));
    std::thread application([&] {
        Sleep(1000);
        const HANDLE h = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                     nullptr, OPEN_EXISTING, 0, nullptr);
        Sleep(1000);
        CloseHandle(h);
    });
    const ULONGLONG start = GetTickCount64();
    Main::WaitWhileHeldOpen(path, 10000);
    const ULONGLONG waited = GetTickCount64() - start;
    application.join();
    // Released after about 2 s: well before the grace would have run out.
    EXPECT_GE(waited, 1900u);
    EXPECT_LT(waited, 8000u);
}

TEST_F(WorkbookTest, GraceRunsOutWhenNobodyOpensTheWorkbook) {
    const std::wstring path = folder_.Write(L"System\\Chart_R3.xlsm", WorkbookBytes(23));
    ULONGLONG start = GetTickCount64();
    Main::WaitWhileHeldOpen(path, 1000);
    EXPECT_GE(GetTickCount64() - start, 1000u);
    start = GetTickCount64();
    Main::WaitWhileHeldOpen(path, 0);
    EXPECT_LT(GetTickCount64() - start, 500u);
}
} // namespace
