/*
 * Keeps a radio button's choice in checked_ and mirrors it in the native button's check mark and
 * WS_TABSTOP style. Clicks, arrow keys and focus gained without the mouse all lead to SetChecked,
 * which clears the sibling buttons before it raises Click, so a handler already finds a single
 * choice.
 */
#include "forms/controls/RadioButton.h"

#include <algorithm>
#include <vector>

#include "forms/core/Layout.h"

void TRadioButton::ApplyLayout(const TLayoutRow& row) {
    TWinControl::ApplyLayout(row);
    // Set directly, not through SetChecked: loading a layout raises no Click and leaves the
    // siblings alone.
    checked_ = row.Checked;
    tabStop_ = checked_;
}

TWinControl::TCreateParams TRadioButton::CreateParams() const {
    // A plain (not automatic) radio button: the toolkit keeps the check itself, so that
    // the group rule and the click rule live in one place.
    return {L"BUTTON", static_cast<DWORD>(WS_CHILD | WS_CLIPSIBLINGS | BS_RADIOBUTTON), 0, true};
}

void TRadioButton::HandleCreated() {
    ShowChecked();
}

void TRadioButton::ShowChecked() {
    // Without a window the fields alone hold the state; HandleCreated calls this again to show it.
    if (!Handle()) return;
    SendMessageW(Handle(), BM_SETCHECK, checked_ ? BST_CHECKED : BST_UNCHECKED, 0);
    const LONG_PTR style = GetWindowLongPtrW(Handle(), GWL_STYLE);
    SetWindowLongPtrW(Handle(), GWL_STYLE, checked_ ? style | WS_TABSTOP : style & ~WS_TABSTOP);
}

void TRadioButton::SetChecked(bool checked) {
    // This also ends the calls that come back here from a Click handler, such as the radio
    // group's.
    if (checked_ == checked) return;
    checked_ = checked;
    tabStop_ = checked;
    ShowChecked();
    // A button being cleared stops here, so it neither touches its siblings nor raises Click.
    if (!checked) return;
    if (Parent())
        for (TControl* sibling : Parent()->Controls())
            if (auto* other = dynamic_cast<TRadioButton*>(sibling); other && other != this)
                other->SetChecked(false);
    Click();
}

bool TRadioButton::CNCommand(WORD code) {
    if (code != BN_CLICKED) return false;
    SetChecked(true);
    return true;
}

void TRadioButton::MoveInGroup(bool forward) {
    if (!Parent()) return;
    std::vector<TRadioButton*> group;
    for (TControl* sibling : Parent()->Controls())
        if (auto* button = dynamic_cast<TRadioButton*>(sibling);
            button && (button == this || button->CanFocus()))
            group.push_back(button);
    // This button is in the list even when it cannot take the focus, so the search below finds it.
    const auto n = static_cast<std::ptrdiff_t>(group.size());
    if (n < 2) return;
    const auto at = std::find(group.begin(), group.end(), this) - group.begin();
    // Adding n before the second remainder keeps the index from going negative: with three
    // buttons, back from 0 gives (-1 + 3) % 3 = 2, and forward from 2 gives 0.
    TRadioButton* next = group[static_cast<size_t>(((at + (forward ? 1 : -1)) % n + n) % n)];
    next->SetFocus();
    // Does nothing if gaining the focus has already selected the button; with the left mouse
    // button held down, WM_SETFOCUS leaves that to this call.
    next->SetChecked(true);
}

LRESULT TRadioButton::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_GETDLGCODE:
        // Asks for the arrow keys, which the WM_KEYDOWN case below turns into moves within the
        // group.
        return TWinControl::WndProc(msg, wParam, lParam) | DLGC_WANTARROWS;
    case WM_SETFOCUS: {
        const LRESULT result = TWinControl::WndProc(msg, wParam, lParam);
        // Reached without the mouse (arrow keys from a neighbour, Tab), the button is
        // selected, by the click rule, as Windows' own radio buttons do; Wine's do not.
        if (GetKeyState(VK_LBUTTON) >= 0) SetChecked(true);
        return result;
    }
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_LEFT:
        case VK_UP:
            MoveInGroup(false);
            return 0;
        case VK_RIGHT:
        case VK_DOWN:
            MoveInGroup(true);
            return 0;
        }
        break;
    }
    return TWinControl::WndProc(msg, wParam, lParam);
}
