#include "handoff/WorkbookWait.h"

#include "forms/Application.h"

namespace Main {
namespace {
// Dispatches window messages as they arrive until msTotal have passed.
void PumpFor(DWORD msTotal) {
    const ULONGLONG deadline = GetTickCount64() + msTotal;
    for (ULONGLONG now = GetTickCount64(); now < deadline; now = GetTickCount64()) {
        // Input that an earlier look saw but left queued wakes the wait too.
        const DWORD answer = MsgWaitForMultipleObjectsEx(
            0, nullptr, static_cast<DWORD>(deadline - now), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (answer != WAIT_OBJECT_0) return;
        Application->ProcessMessages();
    }
}
} // namespace

void WaitForProcessEnd(HANDLE process) {
    while (MsgWaitForMultipleObjectsEx(1, &process, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE) ==
           WAIT_OBJECT_0 + 1)
        Application->ProcessMessages();
}

bool HeldOpen(const std::wstring& path) {
    const HANDLE probe = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe != INVALID_HANDLE_VALUE) {
        CloseHandle(probe);
        return false;
    }
    return GetLastError() == ERROR_SHARING_VIOLATION;
}

void WaitWhileHeldOpen(const std::wstring& path, DWORD graceMs) {
    const ULONGLONG graceEnd = GetTickCount64() + graceMs;
    while (!HeldOpen(path) && GetTickCount64() < graceEnd)
        PumpFor(HeldOpenInterval);
    while (HeldOpen(path))
        PumpFor(HeldOpenInterval);
}
} // namespace Main
