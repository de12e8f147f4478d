// Start-up time against a bare window program: both started in turn inside one Wine
// session, each timed from CreateProcess to its first visible top-level window; the
// medians and their ratio.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "Program.h"

using namespace e2e;

namespace {
constexpr int Starts = 21;
constexpr double Goal = 1.2;

struct Shown {
    DWORD processId;
    HWND window = nullptr;
};

HWND VisibleWindowOf(DWORD processId) {
    Shown shown{processId};
    EnumWindows(
        [](HWND hwnd, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Shown*>(param);
            DWORD pid = 0;
            GetWindowThreadProcessId(hwnd, &pid);
            RECT r;
            if (pid != s->processId || !IsWindowVisible(hwnd) || !GetWindowRect(hwnd, &r) ||
                r.right <= r.left || r.bottom <= r.top)
                return TRUE;
            s->window = hwnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&shown));
    return shown.window;
}

// Milliseconds from CreateProcess to the first visible window; the program is then closed
// through that window. Negative when it never showed.
double TimeStart(const std::filesystem::path& exe, const std::filesystem::path& cwd) {
    LARGE_INTEGER frequency, start, now;
    QueryPerformanceFrequency(&frequency);
    std::wstring commandLine = L"\"" + exe.wstring() + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    QueryPerformanceCounter(&start);
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        cwd.c_str(), &si, &pi))
        return -1;
    HWND window = nullptr;
    double elapsed = 0;
    while (!window && elapsed < 15000) {
        window = VisibleWindowOf(pi.dwProcessId);
        QueryPerformanceCounter(&now);
        elapsed = 1000.0 * static_cast<double>(now.QuadPart - start.QuadPart) /
                  static_cast<double>(frequency.QuadPart);
        if (!window) Sleep(1);
    }
    if (window) PostMessageW(window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(pi.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return window ? elapsed : -1;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
} // namespace

int main() {
    const StagedFolder folder;
    const std::filesystem::path bare = FromUnix(BARE_WINDOW_EXE);
    const std::filesystem::path brisanta = folder.Root() / L"Brisanta.exe";
    // One start of each first, so that neither pays for loading Wine's DLLs from disk.
    TimeStart(bare, folder.Elsewhere());
    TimeStart(brisanta, folder.Elsewhere());
    std::vector<double> bareTimes, brisantaTimes;
    for (int i = 0; i < Starts; ++i) {
        const double b = TimeStart(bare, folder.Elsewhere());
        const double p = TimeStart(brisanta, folder.Elsewhere());
        if (b < 0 || p < 0) {
            std::puts("start-up: a program did not show its window");
            return 1;
        }
        bareTimes.push_back(b);
        brisantaTimes.push_back(p);
    }
    const double bareMedian = Median(bareTimes), brisantaMedian = Median(brisantaTimes);
    const double ratio = brisantaMedian / bareMedian;
    std::printf("start-up: %.0f ms against %.0f ms for a bare window (medians of %d starts): "
                "ratio %.2f (goal: %.1f or less)\n",
                brisantaMedian, bareMedian, Starts, ratio, Goal);
    return 0;
}
