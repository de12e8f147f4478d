// The keyboard rules of the toolkit's windows: Tab and Shift+Tab through the tab order,
// the arrow keys within a parent, Enter for the focused or default button and Esc for the
// cancel button, each unless the focused control wants the key itself.
#include "forms/Button.h"
#include "forms/Form.h"
#include "forms/WinControl.h"

bool TWinControl::PreviewKey(const MSG& msg) {
    UINT mask = 0;
    switch (msg.wParam) {
    case VK_TAB:
        mask = DLGC_WANTTAB;
        break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        mask = DLGC_WANTARROWS;
        break;
    case VK_RETURN:
    case VK_ESCAPE:
        mask = DLGC_WANTALLKEYS;
        break;
    default:
        return false;
    }
    if (GetKeyState(VK_MENU) < 0 || GetKeyState(VK_CONTROL) < 0) return false;
    if (SendMessageW(handle_, WM_GETDLGCODE, msg.wParam, 0) & mask) return false;
    TForm* form = ParentForm();
    return form && form->DialogKey(static_cast<UINT>(msg.wParam), this);
}

TButton* TForm::FindButton(bool (*pick)(const TButton&)) const {
    for (const auto& component : Components())
        if (auto* button = dynamic_cast<TButton*>(component.get()); button && pick(*button))
            return button;
    return nullptr;
}

bool TForm::DialogKey(UINT key, TWinControl* from) {
    switch (key) {
    case VK_TAB:
        SelectNext(from, GetKeyState(VK_SHIFT) >= 0, true);
        return true;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        if (from->Parent())
            from->Parent()->SelectNext(from, key == VK_RIGHT || key == VK_DOWN, false);
        return true;
    case VK_RETURN:
    case VK_ESCAPE: {
        TButton* button = nullptr;
        if (key == VK_RETURN) {
            button = dynamic_cast<TButton*>(from);
            if (!button) button = FindButton([](const TButton& b) { return b.Default(); });
        } else {
            button = FindButton([](const TButton& b) { return b.Cancel(); });
        }
        if (!button || !button->CanFocus()) return false;
        button->Click();
        return true;
    }
    }
    return false;
}
