#include "forms/core/CustomControl.h"

#include "forms/graphics/GdiScope.h"

void TCustomControl::CaptionChanged() {
    TWinControl::CaptionChanged();
    if (Handle()) InvalidateRect(Handle(), nullptr, TRUE);
}

LRESULT TCustomControl::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT: {
        // An error in Paint still ends the paint (and then reaches the window
        // procedure's guard), so the control is not sent the same paint again and again.
        const TPaintScope paint(Handle());
        Paint(paint.Dc());
        return 0;
    }
    case WM_PRINTCLIENT:
        Paint(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_NCHITTEST:
        if (TransparentToMouse()) return HTTRANSPARENT;
        break;
    }
    return TWinControl::WndProc(msg, wParam, lParam);
}
