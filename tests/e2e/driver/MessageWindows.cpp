#include "MessageWindows.h"

namespace e2e {
namespace {
struct Collected {
    std::vector<HWND> windows;
};

std::vector<HWND> Descendants(HWND window) {
    Collected collected;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM param) -> BOOL {
            reinterpret_cast<Collected*>(param)->windows.push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&collected));
    return collected.windows;
}

bool IsPushButton(HWND hwnd) {
    if (ClassOf(hwnd) != L"Button") return false;
    const auto kind = GetWindowLongPtrW(hwnd, GWL_STYLE) & BS_TYPEMASK;
    return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON;
}

bool Gone(HWND window) {
    return RunningProgram::WaitFor([&] { return !IsWindow(window) || !IsWindowVisible(window); },
                                   10000);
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

namespace {
// A window among these with this caption that shows the text.
HWND Showing(const std::vector<HWND>& windows, const std::wstring& caption,
             const std::wstring& text) {
    for (HWND w : windows) {
        if (WindowText(w) != caption) continue;
        for (const std::wstring& shown : ChildTexts(w))
            if (shown.find(text) != std::wstring::npos) return w;
    }
    return nullptr;
}

std::vector<HWND> VisibleTopLevel() {
    Collected collected;
    EnumWindows(
        [](HWND hwnd, LPARAM param) -> BOOL {
            if (IsWindowVisible(hwnd)) reinterpret_cast<Collected*>(param)->windows.push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&collected));
    return collected.windows;
}
} // namespace

HWND WaitForMessage(const RunningProgram& program, const std::wstring& caption,
                    const std::wstring& text, DWORD milliseconds) {
    HWND found = nullptr;
    RunningProgram::WaitFor(
        [&] { return (found = Showing(program.OtherWindows(), caption, text)) != nullptr; },
        milliseconds);
    return found;
}

HWND WaitForAnyMessage(const std::wstring& caption, const std::wstring& text, DWORD milliseconds) {
    HWND found = nullptr;
    RunningProgram::WaitFor(
        [&] { return (found = Showing(VisibleTopLevel(), caption, text)) != nullptr; },
        milliseconds);
    return found;
}

bool Press(HWND window, const std::wstring& caption) {
    for (HWND child : Descendants(window))
        if (IsPushButton(child) && WindowText(child) == caption) {
            PostMessageW(child, BM_CLICK, 0, 0);
            return Gone(window);
        }
    return false;
}

HWND FileNameField(HWND saveDialog) {
    const HWND combo = GetDlgItem(saveDialog, 1148);
    if (!combo) return nullptr;
    for (HWND child : Descendants(combo))
        if (ClassOf(child) == L"Edit") return child;
    return nullptr;
}

bool ChooseFile(HWND saveDialog, const std::wstring& path) {
    const HWND field = FileNameField(saveDialog);
    const HWND ok = DialogButton(saveDialog, IDOK);
    if (!field || !ok) return false;
    SendMessageTimeoutW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()),
                        SMTO_ABORTIFHUNG, 5000, nullptr);
    PostMessageW(ok, BM_CLICK, 0, 0);
    return Gone(saveDialog);
}

bool CancelDialog(HWND saveDialog) {
    const HWND cancel = DialogButton(saveDialog, IDCANCEL);
    if (!cancel) return false;
    PostMessageW(cancel, BM_CLICK, 0, 0);
    return Gone(saveDialog);
}

} // namespace e2e
