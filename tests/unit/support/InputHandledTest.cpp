// The wait for input to be handled ends only once the window's thread has taken what was
// queued for it before the wait: keys and the messages they post, not just a round trip.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <thread>

#include "runtime/HandleWin32.h"
#include "tests/support/Wait.h"

namespace {
// Each key is handled in a chain of posted steps, as a control that finishes its work
// later does; a key counts once its last step is done.
constexpr UINT Step = WM_APP + 1;
constexpr WPARAM Steps = 100;
std::atomic<int> keysHandled = 0;

LRESULT CALLBACK CountKeys(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_KEYDOWN) PostMessageW(hwnd, Step, 1, 0);
    if (msg != Step) return DefWindowProcW(hwnd, msg, wParam, lParam);
    if (wParam < Steps)
        PostMessageW(hwnd, Step, wParam + 1, 0);
    else
        ++keysHandled;
    return 0;
}

TEST(InputHandled, EndsOnlyAfterTheKeysQueuedBeforeItWereHandled) {
    // The window's thread is held up until the keys are queued and the wait has begun, so
    // that whatever the wait sends reaches it before the keys do.
    const UniqueHandle go(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    std::atomic<HWND> window = nullptr;
    std::atomic<DWORD> ownerId = 0;
    std::thread owner([&] {
        ownerId = GetCurrentThreadId();
        WNDCLASSW wc{};
        wc.lpfnWndProc = CountKeys;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"BrisantaTestKeys";
        RegisterClassW(&wc);
        const HWND hwnd = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 0, 0,
                                          100, 100, nullptr, nullptr, wc.hInstance, nullptr);
        SetForegroundWindow(hwnd);
        SetFocus(hwnd);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
        window = hwnd;
        WaitForSingleObject(go.get(), INFINITE);
        while (GetMessageW(&msg, nullptr, 0, 0) > 0)
            DispatchMessageW(&msg);
        DestroyWindow(hwnd);
    });
    // No assertion ends the test before the thread is joined.
    EXPECT_TRUE(WaitUntil([&] { return window.load() != nullptr; }));
    const HWND hwnd = window;

    constexpr int Presses = 3;
    INPUT keys[2 * Presses]{}; // down and up, by turns
    for (int i = 0; i < 2 * Presses; ++i) {
        keys[i].type = INPUT_KEYBOARD;
        keys[i].ki.wVk = 'A';
        keys[i].ki.dwFlags = i % 2 ? KEYEVENTF_KEYUP : 0;
    }
    EXPECT_EQ(SendInput(2 * Presses, keys, sizeof(INPUT)), UINT{2 * Presses});
    std::atomic<bool> handled = false;
    std::thread waiter([&] { handled = InputHandled(hwnd); });
    // The wait has begun once the window has something to paint (it invalidates it).
    EXPECT_TRUE(WaitUntil([&] { return GetUpdateRect(hwnd, nullptr, FALSE) != FALSE; }));
    SetEvent(go.get());
    waiter.join();
    EXPECT_TRUE(handled);
    EXPECT_EQ(keysHandled, Presses);

    PostThreadMessageW(ownerId, WM_QUIT, 0, 0);
    owner.join();
}
} // namespace
