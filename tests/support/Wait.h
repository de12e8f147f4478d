#pragma once
// Waiting for a condition, never for a time: polls until the condition holds or the
// time-out passes, and says which.
#include <windows.h>

template <class Pred> [[nodiscard]] bool WaitUntil(Pred pred, DWORD milliseconds = 5000) {
    const ULONGLONG end = GetTickCount64() + milliseconds;
    for (;;) {
        if (pred()) return true;
        if (GetTickCount64() >= end) return false;
        Sleep(20);
    }
}

// True once the thread of the window has come back to its message loop twice, so that
// whatever was queued for it before the call (an input and the messages it posted) has
// been handled; false when the thread did not answer within the time-out.
[[nodiscard]] bool Settled(HWND window, DWORD milliseconds = 5000);

// True once the thread of the window has handled the input queued for it before the call,
// and what that input posted; false when it did not within the time-out. A round trip
// cannot tell (a thread takes the messages sent to it before its input), but a thread
// takes WM_PAINT only when neither sent, posted nor input messages are left for it: the
// window is invalidated, and the wait is for its update region to be painted away. A
// window hidden or gone meanwhile has nothing left to paint.
[[nodiscard]] bool InputHandled(HWND window, DWORD milliseconds = 5000);
