#pragma once
// Real input, as a user gives it, through SendInput. Each helper is true only when all of
// its input went in and the window's thread has handled it (InputHandled); what the input
// is to bring about, its caller waits for.
#include <windows.h>

#include <string>

// A click of the left button at a point of a window's client area.
[[nodiscard]] bool ClickAt(HWND window, int x, int y);
[[nodiscard]] bool ClickMiddle(HWND window);
// A key pressed and let go, for the window with the focus in the thread of `window`.
[[nodiscard]] bool PressKey(HWND window, WORD key);
// The same with Shift held down.
[[nodiscard]] bool PressShiftKey(HWND window, WORD key);
[[nodiscard]] bool TypeText(HWND window, const std::wstring& text);
// Presses the push button with this caption and waits until the window has gone.
[[nodiscard]] bool PressButton(HWND window, const std::wstring& caption);
