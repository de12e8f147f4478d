#pragma once
// A system message box placed in the middle of the screen, owned by the program's active
// window (or the application window), so that it is modal to it.
#include <windows.h>

#include <string>

int CentredMessageBox(const std::wstring& text, const std::wstring& caption, UINT flags);
// The window a dialog of the program is owned by.
HWND DialogOwner();
// Moves a top-level window to the middle of the screen.
void CentreOnScreen(HWND hwnd);
