#include "handoff/WorkbookWait.h"

#include "runtime/HandleWin32.h"

namespace Main {
std::function<void()> PumpMessages;
std::function<bool()> CloseRequested;

namespace {
void Pump() {
    if (PumpMessages) PumpMessages();
}

bool AskedToClose() {
    return CloseRequested && CloseRequested();
}

// Dispatches window messages as they arrive until msTotal have passed or a close has been
// asked for.
void PumpFor(DWORD msTotal) {
    const ULONGLONG deadline = GetTickCount64() + msTotal;
    for (ULONGLONG now = GetTickCount64(); now < deadline; now = GetTickCount64()) {
        if (AskedToClose()) return;
        // Input that an earlier look saw but left queued wakes the wait too.
        const DWORD answer = MsgWaitForMultipleObjectsEx(
            0, nullptr, static_cast<DWORD>(deadline - now), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (answer != WAIT_OBJECT_0) return;
        Pump();
    }
}
} // namespace

bool WaitForProcessEnd(HANDLE process, const std::wstring& path) {
    bool seenHeld = false;
    ULONGLONG nextLook = 0;
    for (;;) {
        // The look comes first when it is due, so that a stream of window messages
        // cannot put it off.
        ULONGLONG now = GetTickCount64();
        if (now >= nextLook) {
            seenHeld = seenHeld || HeldOpen(path);
            now = GetTickCount64();
            nextLook = now + HeldOpenInterval;
        }
        const DWORD answer = MsgWaitForMultipleObjectsEx(
            1, &process, static_cast<DWORD>(nextLook - now), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (answer == WAIT_OBJECT_0 + 1)
            Pump();
        else if (answer != WAIT_TIMEOUT)
            break; // ended, or no handle to wait on
    }
    // A process that handed the workbook on may end the moment the other one holds it.
    return seenHeld || HeldOpen(path);
}

bool HeldOpen(const std::wstring& path) {
    const UniqueHandle probe(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
    return !probe && GetLastError() == ERROR_SHARING_VIOLATION;
}

void WaitForRelease(const std::wstring& path, DWORD graceMs) {
    const ULONGLONG graceEnd = GetTickCount64() + graceMs;
    while (!HeldOpen(path) && GetTickCount64() < graceEnd && !AskedToClose())
        PumpFor(HeldOpenInterval);
    for (;;) {
        if (AskedToClose()) return;
        if (HeldOpen(path)) {
            PumpFor(HeldOpenInterval);
            continue;
        }
        PumpFor(ReleaseConfirmInterval);
        if (AskedToClose() || !HeldOpen(path)) return;
    }
}
} // namespace Main
