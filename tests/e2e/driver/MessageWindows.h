#pragma once
// The program's message boxes, task dialogs and save dialog, found from outside by their
// caption and text and answered by pressing their buttons.
#include <windows.h>

#include <string>
#include <vector>

#include "tests/e2e/driver/Program.h"
#include "tests/support/Input.h"

namespace e2e {

// Waits for a top-level window of the program with this caption that shows the text
// (in any of its children, or as a part of one); null after the timeout.
HWND WaitForMessage(const RunningProgram& program, const std::wstring& caption,
                    const std::wstring& text, DWORD milliseconds = 15000);
// Waits for a window of the program, other than its main and application windows, with
// this caption; null after the timeout.
HWND WaitForOther(const RunningProgram& program, const std::wstring& caption,
                  DWORD milliseconds = 5000);
// Every text shown by a window's children, at any depth.
std::vector<std::wstring> ChildTexts(HWND window);
// The captions of a window's visible push buttons.
std::vector<std::wstring> ButtonCaptions(HWND window);
// Presses the button with this caption and waits until the window has gone.
[[nodiscard]] inline bool Press(HWND window, const std::wstring& caption) {
    return PressButton(window, caption);
}

// The save dialog's file-name field.
HWND FileNameField(HWND saveDialog);
// Puts the path into the save dialog's file-name field; false when it has none.
[[nodiscard]] bool EnterFileName(HWND saveDialog, const std::wstring& path);
// Types the path into the save dialog and confirms it.
[[nodiscard]] bool ChooseFile(HWND saveDialog, const std::wstring& path);
// Presses the save dialog's OK button (保存) with what its file-name box holds, as Enter
// does; false when the dialog has no such button.
[[nodiscard]] bool PressSave(HWND saveDialog);
// Cancels the save dialog.
[[nodiscard]] bool CancelDialog(HWND saveDialog);

} // namespace e2e
