#include "handoff/WorkbookWait.h"

#include <algorithm>
#include <chrono>

#include "handoff/Host.h"
#include "runtime/HandleWin32.h"

namespace Main {
namespace {
// The tick count moves in steps of up to 16 ms; the intervals are measured finer, so that
// none comes out shorter than asked.
using Clock = std::chrono::steady_clock;

DWORD MsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<DWORD>(left.count()) : 0;
}

bool PumpOne() {
    return Host().PumpMessage();
}

void PumpAll() {
    while (PumpOne()) {
    }
}

bool AskedToClose() {
    return Host().CloseRequested();
}

enum class TCloseEnds { No, Yes };

// Dispatches window messages as they arrive until ms have passed, or until a close has
// been asked for when that ends it.
void PumpFor(DWORD ms, TCloseEnds closeEnds) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        if (closeEnds == TCloseEnds::Yes && AskedToClose()) return;
        const DWORD left = MsUntil(deadline);
        if (left == 0) return;
        // Input that an earlier look saw but left queued wakes the wait too.
        const DWORD answer =
            MsgWaitForMultipleObjectsEx(0, nullptr, left, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (answer == WAIT_OBJECT_0) PumpAll();
    }
}
} // namespace

bool WaitForProcessEnd(HANDLE process, const std::wstring& path) {
    bool seenHeld = false;
    Clock::time_point nextLook{};
    for (;;) {
        // The look comes first when it is due, so that a stream of window messages
        // cannot put it off.
        if (Clock::now() >= nextLook) {
            seenHeld = seenHeld || HeldOpen(path);
            nextLook = Clock::now() + std::chrono::milliseconds(HeldOpenInterval);
        }
        // The process's end is told before any message: a close dispatched here was asked
        // for while the process ran.
        const DWORD answer = MsgWaitForMultipleObjectsEx(1, &process, MsUntil(nextLook),
                                                         QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (answer == WAIT_OBJECT_0 + 1)
            PumpOne();
        else if (answer != WAIT_TIMEOUT)
            break; // ended, or no handle to wait on
    }
    // A process that handed the workbook on may end the moment the other one holds it.
    return seenHeld || HeldOpen(path);
}

bool HeldOpen(const std::wstring& path) {
    return HeldOpen(path, UsedByOthers);
}

bool HeldOpen(const std::wstring& path, const TUsersLook& look) {
    if (const std::optional<bool> answer = look(path)) return *answer;
    // The brief open that the answer spares: it fails whoever opens the file meanwhile.
    const UniqueFile probe(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    return !probe && GetLastError() == ERROR_SHARING_VIOLATION;
}

bool WaitForRelease(const std::wstring& path, DWORD graceMs, const std::function<bool()>& written) {
    return WaitForRelease([&path] { return HeldOpen(path); }, graceMs, written);
}

bool WaitForRelease(const std::function<bool()>& held, DWORD graceMs,
                    const std::function<bool()>& written) {
    const Clock::time_point graceEnd = Clock::now() + std::chrono::milliseconds(graceMs);
    const auto taken = [&] { return held() || (written && written()); };
    bool seenHeld = taken();
    // A close asked for while the launched process ran, or in the grace while nobody held
    // the workbook, is carried out after the run. One that comes in the grace is judged by
    // a look right after it: a close that comes once the workbook is held, but before the
    // grace's next look, then counts as asked for while held.
    bool closeBeforeHeld = AskedToClose();
    while (!seenHeld && Clock::now() < graceEnd) {
        PumpFor(std::min(HeldOpenInterval, MsUntil(graceEnd)),
                closeBeforeHeld ? TCloseEnds::No : TCloseEnds::Yes);
        const bool closing = AskedToClose();
        seenHeld = taken();
        closeBeforeHeld = closeBeforeHeld || (closing && !seenHeld);
    }
    const TCloseEnds closeEnds = closeBeforeHeld ? TCloseEnds::No : TCloseEnds::Yes;
    for (;;) {
        if (closeEnds == TCloseEnds::Yes && AskedToClose()) return seenHeld;
        if (held()) {
            seenHeld = true;
            PumpFor(HeldOpenInterval, closeEnds);
            continue;
        }
        PumpFor(ReleaseConfirmInterval, closeEnds);
        if (closeEnds == TCloseEnds::Yes && AskedToClose()) return seenHeld;
        if (!held()) return seenHeld;
        seenHeld = true;
    }
}
} // namespace Main
