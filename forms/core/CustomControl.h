#pragma once
// A windowed control that paints itself: the whole client area in Paint, for the screen
// and for WM_PRINTCLIENT alike, with no separate background erase (so nothing flickers).
#include "forms/core/WinControl.h"

class TCustomControl : public TWinControl {
protected:
    virtual void Paint(HDC dc) = 0;
    // Controls that only show something let mouse input through to what lies beneath.
    virtual bool TransparentToMouse() const { return false; }
    // What it paints may show the caption: a new one is painted at once.
    void CaptionChanged() override;
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
};
