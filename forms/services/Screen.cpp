#include "forms/services/Screen.h"

namespace {
TScreen screen;
}
TScreen* Screen = &screen;

HCURSOR TScreen::CursorHandle() const {
    return LoadCursorW(nullptr, cursor_ == crHourGlass ? IDC_WAIT : IDC_ARROW);
}

void TScreen::SetCursor(TCursor cursor) {
    cursor_ = cursor;
    // Show it at once; the windows keep it up on their next WM_SETCURSOR.
    ::SetCursor(CursorHandle());
}
