// A form shown modally: owned by the window it shows above, the program's other windows
// disabled, messages run until a modal result is set and the close query allows it.
#include "forms/core/Application.h"
#include "forms/core/Form.h"
#include "forms/services/ErrorGuard.h"
#include "forms/services/ModalScope.h"
#include "runtime/ScopeExit.h"

int TForm::ShowModal() {
    HandleNeeded();
    const HWND previous = GetActiveWindow();
    // Above the main window even when that stays on top, and above a modal form that
    // shows: an owned window is always in front of its owner.
    SetWindowLongPtrW(Handle(), GWLP_HWNDPARENT,
                      reinterpret_cast<LONG_PTR>(Application->DialogOwner()));
    Application->PushModal(this);
    // However the loop is left, the windows it disabled come back (the scope below ends
    // first), and then the window that was active before.
    const TScopeExit restore([&] {
        Application->PopModal(this);
        Hide();
        // Hidden, it goes back to the application window and the ordinary windows: a
        // hidden window that stayed owned by the main window, and top-most with it, would
        // keep the main window from being made top-most again (Wine then leaves its place
        // in the z-order, and so its top-most style, as it was).
        SetWindowLongPtrW(Handle(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(ParentWindow()));
        if (FormStyle() != TFormStyle::StayOnTop)
            SetWindowPos(Handle(), HWND_NOTOPMOST, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        if (previous && IsWindow(previous)) SetActiveWindow(previous);
        modal_ = false;
    });
    const TModalScope others(Handle());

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
