/*
 * Carries a button's click to its form. CNCommand accepts only BN_CLICKED and calls Click, which
 * hands over the modal result before the inherited click. CreateParams reads default_, so a layout
 * applied once the window exists does not alter its style.
 */
#include "forms/controls/Button.h"

#include "forms/core/Form.h"
#include "forms/core/Layout.h"

void TButton::ApplyLayout(const TLayoutRow& row) {
    TWinControl::ApplyLayout(row);
    modalResult_ = row.ModalResult;
    default_ = row.Default;
    cancel_ = row.Cancel;
}

TWinControl::TCreateParams TButton::CreateParams() const {
    return {L"BUTTON",
            static_cast<DWORD>(WS_CHILD | WS_TABSTOP | WS_CLIPSIBLINGS |
                               (default_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON)),
            0, true};
}

void TButton::Click() {
    // Zero means no modal result, and the form's own value is left as it was.
    if (modalResult_ != 0)
        if (TForm* form = ParentForm()) form->ModalResult = modalResult_;
    TWinControl::Click();
}

bool TButton::CNCommand(WORD code) {
    if (code != BN_CLICKED) return false;
    Click();
    return true;
}

void TButton::SetActiveLook(bool active) {
    if (!Handle()) return;
    // Only plain push buttons; an owner-drawn one draws its own frame.
    const auto type = GetWindowLongPtrW(Handle(), GWL_STYLE) & BS_TYPEMASK;
    if (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON) return;
    SendMessageW(Handle(), BM_SETSTYLE, active ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}
