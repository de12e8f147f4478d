#pragma once
// The GDI resources of the controls, owned the one way the program owns every resource
// (TUniqueResource), and the scopes for the state a painting sets up, undone however the
// painting ends, an error included: an unended paint would be sent again and again.
#include <windows.h>

#include "runtime/UniqueResource.h"

using UniqueFont = TUniqueOf<HFONT, DeleteObject>;
using UniqueBrush = TUniqueOf<HBRUSH, DeleteObject>;
using UniqueBitmap = TUniqueOf<HBITMAP, DeleteObject>;
// A DC made with CreateCompatibleDC.
using UniqueMemoryDC = TUniqueOf<HDC, DeleteDC>;

// A window's DC (or the screen's, for no window), given back with ReleaseDC.
class TWindowDC {
public:
    explicit TWindowDC(HWND hwnd) : hwnd_(hwnd), dc_(GetDC(hwnd)) {}
    ~TWindowDC() {
        if (dc_) ReleaseDC(hwnd_, dc_);
    }
    TWindowDC(const TWindowDC&) = delete;
    TWindowDC& operator=(const TWindowDC&) = delete;
    HDC Dc() const { return dc_; }

private:
    HWND hwnd_;
    HDC dc_;
};

// BeginPaint and EndPaint.
class TPaintScope {
public:
    explicit TPaintScope(HWND hwnd) : hwnd_(hwnd), dc_(BeginPaint(hwnd, &ps_)) {}
    ~TPaintScope() { EndPaint(hwnd_, &ps_); }
    TPaintScope(const TPaintScope&) = delete;
    TPaintScope& operator=(const TPaintScope&) = delete;
    HDC Dc() const { return dc_; }

private:
    HWND hwnd_;
    PAINTSTRUCT ps_{};
    HDC dc_;
};

// An object selected into a DC, the earlier one selected back. Declared after the DC's
// owner, so that it ends first.
class TSelectObject {
public:
    TSelectObject(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
    ~TSelectObject() { SelectObject(dc_, old_); }
    TSelectObject(const TSelectObject&) = delete;
    TSelectObject& operator=(const TSelectObject&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};
