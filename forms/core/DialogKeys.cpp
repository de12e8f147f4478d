// The dialog keys of a form: Tab and Shift+Tab through the tab order, the arrow keys
// within a parent, Enter for the focused or default button and Esc for the cancel button.
#include "forms/core/Form.h"

TWinControl* TForm::FindButton(bool (*pick)(const TWinControl&)) const {
    for (const auto& component : Components())
        if (auto* button = dynamic_cast<TWinControl*>(component.get());
            button && button->PushButton() && pick(*button))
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
        TWinControl* button = nullptr;
        if (key == VK_RETURN) {
            if (from && from->PushButton()) button = from;
            if (!button) button = FindButton([](const TWinControl& b) { return b.Default(); });
        } else {
            button = FindButton([](const TWinControl& b) { return b.Cancel(); });
        }
        if (!button || !button->CanFocus()) return false;
        button->Click();
        return true;
    }
    }
    return false;
}
