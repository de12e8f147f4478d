/*
 * Sends both screen painting and printing into a given device context through one Paint method.
 */
#include "forms/CustomControl.h"

LRESULT TCustomControl::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(Handle(), &ps);
        Paint(dc);
        EndPaint(Handle(), &ps);
        return 0;
    }
    case WM_PRINTCLIENT:
        Paint(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_ERASEBKGND:
        // Nonzero tells Windows that the background is done, so Paint has to cover it.
        return 1;
    case WM_NCHITTEST:
        if (TransparentToMouse()) return HTTRANSPARENT;
        break;
    }
    return TWinControl::WndProc(msg, wParam, lParam);
}
