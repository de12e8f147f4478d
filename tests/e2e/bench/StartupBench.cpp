// Start-up time against a bare window program: the program and two bare ones, one as plain
// as can be and one that loads common controls 6 through the program's manifest first,
// started in turn inside one Wine session, each timed from CreateProcess to its first
// visible top-level window; the medians and the program's ratios to both.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <vector>

#include "runtime/HandleWin32.h"
#include "tests/e2e/driver/Program.h"

using namespace e2e;

namespace {
constexpr int Starts = 21;
constexpr double Goal = 1.2;

// The top-level windows the program being timed has created so far, as a system event
// reports them: only these are looked at while it starts, since under Wine every look at
// the whole window list is a round trip to the server that the starting program needs too.
std::vector<HWND> created;

void CALLBACK Created(HWINEVENTHOOK, DWORD, HWND hwnd, LONG object, LONG, DWORD, DWORD) {
    if (object == OBJID_WINDOW && GetAncestor(hwnd, GA_ROOT) == hwnd) created.push_back(hwnd);
}

HWND Shown() {
    for (HWND hwnd : created) {
        RECT r;
        if (IsWindowVisible(hwnd) && GetWindowRect(hwnd, &r) && r.right > r.left &&
            r.bottom > r.top)
            return hwnd;
    }
    return nullptr;
}

// Milliseconds from CreateProcess to the first visible window with an area; the program
// is then closed through that window. Negative when it never showed.
double TimeStart(const std::filesystem::path& exe, const std::filesystem::path& cwd) {
    std::wstring commandLine = L"\"" + exe.wstring() + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    created.clear();
    LARGE_INTEGER frequency, start, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED,
                        nullptr, cwd.c_str(), &si, &pi))
        return -1;
    const UniqueHandle thread(pi.hThread), process(pi.hProcess);
    // The hook names the process, so it is set while the process waits to start.
    const HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_CREATE, EVENT_OBJECT_CREATE, nullptr,
                                               Created, pi.dwProcessId, 0, WINEVENT_OUTOFCONTEXT);
    ResumeThread(thread.get());
    HWND window = nullptr;
    double elapsed = 0;
    // Looked for every millisecond rather than at WaitUntil's 20: the time is the measure.
    while (!window && elapsed < 15000) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
        window = Shown();
        QueryPerformanceCounter(&now);
        elapsed = 1000.0 * static_cast<double>(now.QuadPart - start.QuadPart) /
                  static_cast<double>(frequency.QuadPart);
    }
    UnhookWinEvent(hook);
    if (window) PostMessageW(window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process.get(), 10000) != WAIT_OBJECT_0)
        TerminateProcess(process.get(), 1);
    return window ? elapsed : -1;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
} // namespace

int main() {
    const StagedFolder folder;
    const std::filesystem::path programs[] = {folder.Root() / L"Brisanta.exe",
                                              BuildPath(BARE_WINDOW_EXE),
                                              BuildPath(THEMED_BARE_WINDOW_EXE)};
    // One start of each first, so that none pays for loading Wine's DLLs from disk.
    for (const auto& program : programs)
        TimeStart(program, folder.Elsewhere());
    std::vector<double> times[std::size(programs)];
    for (int i = 0; i < Starts; ++i) {
        for (size_t p = 0; p < std::size(programs); ++p) {
            const double t = TimeStart(programs[p], folder.Elsewhere());
            if (t < 0) {
                std::puts("start-up: a program did not show its window");
                return 1;
            }
            times[p].push_back(t);
        }
    }
    const double brisanta = Median(times[0]), bare = Median(times[1]), themed = Median(times[2]);
    std::printf("start-up: %.0f ms against %.0f ms for a bare window (medians of %d starts): "
                "ratio %.2f (goal: %.1f or less); against %.0f ms for a bare window that loads "
                "common controls 6 first: ratio %.2f\n",
                brisanta, bare, Starts, brisanta / bare, Goal, themed, brisanta / themed);
    return 0;
}
