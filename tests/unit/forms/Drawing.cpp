/*
 * Has a window paint its client area into a memory bitmap of equal size, which stays selected for
 * reading pixels until destruction.
 */
#include "tests/unit/forms/Drawing.h"

Drawing::Drawing(HWND hwnd) {
    GetClientRect(hwnd, &size_);
    HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    bitmap_ = CreateCompatibleBitmap(screen, size_.right, size_.bottom);
    ReleaseDC(nullptr, screen);
    old_ = SelectObject(dc_, bitmap_);
    PrintWindow(hwnd, dc_, PW_CLIENTONLY);
}

Drawing::~Drawing() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}
