// A key pressed in one of the toolkit's controls is first offered to its form as a dialog
// key, unless the control wants the key itself (WM_GETDLGCODE).
#include "forms/core/Form.h"
#include "forms/core/WinControl.h"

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
