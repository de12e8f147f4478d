/*
 * Finds the program's dialogs by polling and drives them with window messages from the test
 * process. Choosing a file runs in a fixed order: the name is sent and has arrived before the OK
 * click is posted, and then the dialog is watched until it disappears. Clicks are posted rather
 * than sent, so the test is not held up while the program handles them.
 */
#include "tests/e2e/driver/MessageWindows.h"

namespace e2e {
namespace {
// A window counts as gone once it is destroyed or merely hidden; false if it is still showing
// after ten seconds.
bool Gone(HWND window) {
    return WaitUntil([&] { return !IsWindow(window) || !IsWindowVisible(window); }, 10000);
}

// The button with this id among the dialog's own push buttons (the list view and the
// tool bar of the save dialog carry id 1 too).
HWND DialogButton(HWND dialog, int id) {
    for (HWND child : Descendants(dialog))
        if (IsPushButton(child) && GetDlgCtrlID(child) == id && GetParent(child) == dialog)
            return child;
    return nullptr;
}
} // namespace

std::vector<std::wstring> ChildTexts(HWND window) {
    std::vector<std::wstring> texts;
    for (HWND child : Descendants(window))
        texts.push_back(WindowText(child));
    return texts;
}

std::vector<std::wstring> ButtonCaptions(HWND window) {
    std::vector<std::wstring> captions;
    for (HWND child : Descendants(window))
        if (IsPushButton(child) && IsWindowVisible(child)) captions.push_back(WindowText(child));
    return captions;
}

HWND WaitForMessage(const RunningProgram& program, const std::wstring& caption,
                    const std::wstring& text, DWORD milliseconds) {
    return WaitForWindow(program.ProcessId(), caption, text, milliseconds);
}

HWND WaitForOther(const RunningProgram& program, const std::wstring& caption, DWORD milliseconds) {
    HWND found = nullptr;
    const bool shown = WaitUntil(
        [&] {
            // The loop does not stop at a match, so if several windows share the caption, the last
            // one listed is returned.
            for (HWND w : program.OtherWindows())
                if (WindowText(w) == caption) found = w;
            return found != nullptr;
        },
        milliseconds);
    return shown ? found : nullptr;
}

// The edit field sits inside a combo box, so it is reached in two steps; null when either is
// absent.
HWND FileNameField(HWND saveDialog) {
    const HWND combo = GetDlgItem(saveDialog, 1148);
    if (!combo) return nullptr;
    const std::vector<HWND> edits = ChildrenOf(combo, L"Edit", nullptr);
    return edits.empty() ? nullptr : edits.front();
}

// True means only that the click was queued. The dialog may still be open, and a caller that needs
// it closed has to wait for that itself.
bool PressSave(HWND saveDialog) {
    const HWND ok = DialogButton(saveDialog, IDOK);
    return ok && PostMessageW(ok, BM_CLICK, 0, 0);
}

// Sent with a five-second limit, so the text is in the field on return; a hung program gives
// false.
bool EnterFileName(HWND saveDialog, const std::wstring& path) {
    const HWND field = FileNameField(saveDialog);
    return field &&
           SendMessageTimeoutW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()),
                               SMTO_ABORTIFHUNG, 5000, nullptr);
}

// Each step runs only if the one before it succeeded. If the dialog stays up after the click, the
// result is false after Gone's ten seconds.
bool ChooseFile(HWND saveDialog, const std::wstring& path) {
    return EnterFileName(saveDialog, path) && PressSave(saveDialog) && Gone(saveDialog);
}

bool CancelDialog(HWND saveDialog) {
    const HWND cancel = DialogButton(saveDialog, IDCANCEL);
    if (!cancel) return false;
    PostMessageW(cancel, BM_CLICK, 0, 0);
    return Gone(saveDialog);
}

} // namespace e2e
