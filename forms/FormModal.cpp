// A form shown modally: the program's other windows disabled, messages run until a modal
// result is set and the close query allows it.
#include <vector>

#include "forms/Application.h"
#include "forms/ErrorGuard.h"
#include "forms/Form.h"
#include "runtime/ScopeExit.h"

int TForm::ShowModal() {
    HandleNeeded();
    const HWND previous = GetActiveWindow();
    struct Others {
        HWND self;
        std::vector<HWND> windows;
    } others{Handle(), {}};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM param) -> BOOL {
            auto* o = reinterpret_cast<Others*>(param);
            if (hwnd != o->self && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd))
                o->windows.push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&others));
    for (HWND hwnd : others.windows)
        EnableWindow(hwnd, FALSE);
    // However the loop is left, the windows it disabled come back.
    const ScopeExit restore([&] {
        for (HWND hwnd : others.windows)
            EnableWindow(hwnd, TRUE);
        Hide();
        if (previous && IsWindow(previous)) SetActiveWindow(previous);
        modal_ = false;
    });

    modal_ = true;
    ModalResult = mrNone;
    Show();
    // When the system did not activate the form, its activation still runs, once, and an
    // error in it is reported as one from the activation message would be.
    if (Application->ActiveForm() != this) Guard([this] { Activated(); });
    for (;;) {
        if (Application->Terminated()) {
            ModalResult = mrCancel;
        } else if (ModalResult != mrNone) {
            // An error in the close query is reported and the form stays open.
            bool canClose = false;
            Guard([&] { canClose = CloseQuery(); });
            if (!canClose) ModalResult = mrNone;
        }
        if (ModalResult != mrNone) break;
        Application->HandleMessage();
    }
    return ModalResult;
}
