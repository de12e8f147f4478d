#pragma once
// Windows found from outside, by class, caption and text, in this process or another.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// WM_GETTEXT rather than GetWindowText: it reads controls of another process too.
std::wstring WindowText(HWND hwnd);
std::wstring ClassOf(HWND hwnd);
// Every child of a window at any depth, in the order EnumChildWindows gives.
std::vector<HWND> Descendants(HWND window);
// The children of that class (and caption, unless null).
std::vector<HWND> ChildrenOf(HWND window, const wchar_t* className, const wchar_t* caption);
// The first child at any depth that `pick` accepts, or null.
HWND FirstChild(HWND window, const std::function<bool(HWND)>& pick);
// Visible top-level windows of a process (0: of any process) that the filter accepts.
std::vector<HWND> TopLevelWindows(DWORD processId,
                                  const std::function<bool(HWND)>& accept = nullptr);
bool IsPushButton(HWND hwnd);
// The window with the keyboard focus in the thread of this window, of any process.
HWND FocusInThreadOf(HWND window);
// Waits for a visible top-level window of the process (0: any) with this caption that
// shows the text in one of its children, or anywhere when the text is empty; null after
// the time-out.
HWND WaitForWindow(DWORD processId, const std::wstring& caption, const std::wstring& text = L"",
                   DWORD milliseconds = 15000);
