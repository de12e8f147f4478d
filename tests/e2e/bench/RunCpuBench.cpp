// The program's CPU time while the stand-in spreadsheet application holds the workbook
// open for 10 s, read from outside with GetProcessTimes, as a share of one core.
#include <windows.h>

#include <cstdio>

#include "tests/e2e/driver/MessageWindows.h"
#include "tests/e2e/driver/RunSteps.h"

using namespace e2e;

namespace {
constexpr DWORD HoldMs = 10000;

ULONGLONG CpuMs(HANDLE process) {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(process, &created, &exited, &kernel, &user);
    auto value = [](FILETIME t) { return (ULONGLONG(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    return (value(kernel) + value(user)) / 10000;
}
} // namespace

int main() {
    RunFixture f;
    f.sheet.Script("sleep " + std::to_string(HoldMs) + "\nclose\n");
    f.Start();
    RunningProgram& program = *f.program;
    if (!ChooseSapporo(program) ||
        !ChooseFile(SaveDialog(program), (f.work / L"Dummy.dat").wstring()) ||
        !f.sheet.WaitFor(standin::RecordFile)) {
        std::puts("run-cpu: the run did not reach the workbook");
        return 1;
    }
    // The stand-in holds the workbook from its start: measure inside that stretch, which is
    // the hold under measure.
    const ULONGLONG cpuStart = CpuMs(program.Process()), wallStart = GetTickCount64();
    Sleep(HoldMs - 1000);
    const ULONGLONG cpu = CpuMs(program.Process()) - cpuStart, wall = GetTickCount64() - wallStart;
    const HWND done = WaitForMessage(program, L"情報", Completion);
    const bool answered = done && Press(done, L"OK");
    std::printf("run-cpu: %llu ms of CPU in %llu ms while the workbook was held: %.2f %% of one "
                "core (goal: under 1 %%)\n",
                cpu, wall, 100.0 * static_cast<double>(cpu) / static_cast<double>(wall));
    return answered ? 0 : 1;
}
