#pragma once
// A system message box placed in the middle of the screen, owned by the given window (the
// application's dialog owner) and modal to all of the program's windows.
#include <windows.h>

#include <string>

int CentredMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption,
                      UINT flags);
// Moves a top-level window to the middle of the screen.
void CentreOnScreen(HWND hwnd);
