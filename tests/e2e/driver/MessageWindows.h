#pragma once
// The program's message boxes, task dialogs and save dialog, found from outside by their
// caption and text and answered by pressing their buttons.
#include <windows.h>

#include <string>
#include <vector>

#include "Program.h"

namespace e2e {

// Waits for a top-level window of the program with this caption that shows the text
// (in any of its children, or as a part of one); null after the timeout.
HWND WaitForMessage(const RunningProgram& program, const std::wstring& caption,
                    const std::wstring& text, DWORD milliseconds = 15000);
// The same for a window of any process.
HWND WaitForAnyMessage(const std::wstring& caption, const std::wstring& text,
                       DWORD milliseconds = 15000);
// Every text shown by a window's children, at any depth.
std::vector<std::wstring> ChildTexts(HWND window);
// The captions of a window's push buttons.
std::vector<std::wstring> ButtonCaptions(HWND window);
// Presses the button with this caption and waits until the window has gone.
bool Press(HWND window, const std::wstring& caption);

// The save dialog's file-name field.
HWND FileNameField(HWND saveDialog);
// Types the path into the save dialog and confirms it.
bool ChooseFile(HWND saveDialog, const std::wstring& path);
// Cancels the save dialog.
bool CancelDialog(HWND saveDialog);

} // namespace e2e
