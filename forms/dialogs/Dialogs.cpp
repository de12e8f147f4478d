/*
 * Shows messages and turns the user's answer into a modal result. MessageDlg picks its buttons
 * from a table and prefers the task dialog, looked up at run time; when that is absent or fails,
 * the same message goes to a message box whose OK stands for the first button chosen. ShowMessage
 * goes straight to the message box. Both take their owner window from the Application object, if
 * there is one.
 */
#include "forms/dialogs/Dialogs.h"

#include <windows.h>

#include <commctrl.h>

#include <vector>

#include "forms/core/Application.h"
#include "forms/core/ModalResult.h"
#include "forms/services/MessageBox.h"
#include "forms/services/ModalScope.h"

namespace {
// Task dialog buttons carry the modal result above this base.
constexpr int ButtonIdBase = 1000;

struct TButtonInfo {
    TMsgDlgButtons bit;
    int result;
    const wchar_t* caption;
};
// The order here is the order in the dialog, and the first button taken becomes the default.
constexpr TButtonInfo ButtonInfos[] = {
    {mbYes, mrYes, L"はい(&Y)"},
    {mbOK, mrOk, L"OK"},
};

HRESULT CALLBACK CentreWhenCreated(HWND hwnd, UINT notification, WPARAM, LPARAM, LONG_PTR) {
    // At TDN_CREATED the window exists but is not yet shown, so it does not visibly jump.
    if (notification == TDN_CREATED) CentreOnOwnersMonitor(hwnd);
    return S_OK;
}

using TaskDialogIndirectProc = HRESULT(WINAPI*)(const TASKDIALOGCONFIG*, int*, int*, BOOL*);

// Present with common controls 6 (Vista and later, through the manifest).
TaskDialogIndirectProc TaskDialogFunction() {
    // Only a comctl32 already loaded in the process is asked, and no reference to it is taken; a
    // null result sends MessageDlg to the message box.
    const HMODULE comctl = GetModuleHandleW(L"comctl32.dll");
    return comctl ? reinterpret_cast<TaskDialogIndirectProc>(
                        reinterpret_cast<void*>(GetProcAddress(comctl, "TaskDialogIndirect")))
                  : nullptr;
}

HWND Owner() {
    return Application ? Application->DialogOwner() : nullptr;
}
} // namespace

int MessageDlg(const std::wstring& message, TMsgDlgType type, TMsgDlgButtons buttons) {
    const bool warning = type == TMsgDlgType::mtWarning;
    const wchar_t* caption = warning ? L"警告" : L"情報";
    std::vector<TASKDIALOG_BUTTON> taskButtons;
    for (const auto& info : ButtonInfos)
        if (buttons & info.bit) taskButtons.push_back({ButtonIdBase + info.result, info.caption});

    if (const auto taskDialog = TaskDialogFunction()) {
        const HWND owner = Owner();
        // Lasts to the end of this block, so it covers the whole task dialog but has ended before
        // the message box below opens.
        const TModalScope modal(owner);
        TASKDIALOGCONFIG config{};
        config.cbSize = sizeof config;
        config.hwndParent = owner;
        config.hInstance = GetModuleHandleW(nullptr);
        config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION;
        config.pszWindowTitle = caption;
        config.pszMainIcon = warning ? TD_WARNING_ICON : TD_INFORMATION_ICON;
        config.pszContent = message.c_str();
        config.cButtons = static_cast<UINT>(taskButtons.size());
        config.pButtons = taskButtons.data();
        config.nDefaultButton = taskButtons.empty() ? 0 : taskButtons.front().nButtonID;
        config.pfCallback = &CentreWhenCreated;
        int pressed = 0;
        // Ids up to the base are the system's own: Esc gives IDCANCEL, 2, hence mrCancel, while
        // 1000 + mrYes gives mrYes. A failed call falls through to the message box.
        if (SUCCEEDED(taskDialog(&config, &pressed, nullptr, nullptr)))
            return pressed > ButtonIdBase ? pressed - ButtonIdBase : mrCancel;
    }
    // Without task dialogs: a message box with one button stands for the single button
    // these dialogs offer.
    const int pressed = CentredMessageBox(Owner(), message, caption,
                                          MB_OK | (warning ? MB_ICONWARNING : MB_ICONINFORMATION));
    if (pressed != IDOK) return mrCancel;
    return taskButtons.empty() ? mrOk : taskButtons.front().nButtonID - ButtonIdBase;
}

void ShowMessage(const std::wstring& message) {
    CentredMessageBox(Owner(), message, Application ? Application->Title() : L"", MB_OK);
}
