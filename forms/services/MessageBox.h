#pragma once
// A system message box placed in the middle of the work area of its owner's monitor, owned
// by the given window (the application's dialog owner) and modal to all of the program's
// windows.
#include <windows.h>

#include <string>

int CentredMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption,
                      UINT flags);
// Moves a top-level window to the middle of the work area of the monitor that holds its
// owner (the primary monitor's, for a window without one).
void CentreOnOwnersMonitor(HWND hwnd);
