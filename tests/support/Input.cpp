#include "tests/support/Input.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tests/support/Wait.h"
#include "tests/support/Windows.h"

namespace {
bool Inject(std::vector<INPUT> inputs) {
    return SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) ==
           inputs.size();
}

INPUT Key(WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

INPUT Unicode(wchar_t ch, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wScan = ch;
    input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
    return input;
}

INPUT Mouse(DWORD flags, LONG dx = 0, LONG dy = 0) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = dx;
    input.mi.dy = dy;
    input.mi.dwFlags = flags;
    return input;
}

// Names on stderr the step that did not take effect (a failed test's output shows it).
bool Failed(const char* step) {
    std::fprintf(stderr, "input: %s\n", step);
    return false;
}

// The button goes down only where the pointer is (within the pixel that the normalised
// coordinates round to) once the window's thread has handled the move. A
// move not seen to arrive within a second, or undone meanwhile, is given again, so that
// one lost move does not fail the click.
bool PointAt(HWND window, POINT at) {
    const LONG dx = at.x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
    const LONG dy = at.y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
    const auto there = [&] {
        POINT now{};
        return GetCursorPos(&now) && std::abs(now.x - at.x) <= 1 && std::abs(now.y - at.y) <= 1;
    };
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (!Inject({Mouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, dx, dy)}) ||
            !WaitUntil(there, 1000))
            continue;
        if (!InputHandled(window)) return Failed("the window did not answer before the click");
        if (there()) return true;
    }
    return Failed("the pointer did not stay where it was moved");
}
} // namespace

bool ClickAt(HWND window, int x, int y) {
    POINT at{x, y};
    ClientToScreen(window, &at);
    if (!PointAt(window, at)) return false;
    if (!Inject({Mouse(MOUSEEVENTF_LEFTDOWN), Mouse(MOUSEEVENTF_LEFTUP)}))
        return Failed("the click was refused");
    return InputHandled(window) || Failed("the window did not answer after the click");
}

bool ClickMiddle(HWND window) {
    RECT r{};
    return GetClientRect(window, &r) && ClickAt(window, r.right / 2, r.bottom / 2);
}

bool PressKey(HWND window, WORD key) {
    return Inject({Key(key, false), Key(key, true)}) && InputHandled(window);
}

bool PressShiftKey(HWND window, WORD key) {
    return Inject({Key(VK_SHIFT, false), Key(key, false), Key(key, true), Key(VK_SHIFT, true)}) &&
           InputHandled(window);
}

bool TypeText(HWND window, const std::wstring& text) {
    std::vector<INPUT> inputs;
    for (wchar_t ch : text) {
        inputs.push_back(Unicode(ch, false));
        inputs.push_back(Unicode(ch, true));
    }
    return Inject(inputs) && InputHandled(window);
}

bool PressButton(HWND window, const std::wstring& caption) {
    for (HWND child : Descendants(window))
        if (IsPushButton(child) && WindowText(child) == caption) {
            PostMessageW(child, BM_CLICK, 0, 0);
            return WaitUntil([&] { return !IsWindow(window) || !IsWindowVisible(window); }, 10000);
        }
    return false;
}
