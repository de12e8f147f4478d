#pragma once
// A control's visual-style data for one theme class: opened with the control's window,
// opened again when the system theme changes or the window moves to another DPI, closed
// with the control. Its part sizes are those of the DPI it was opened for.
#include <windows.h>

#include <uxtheme.h>

#include "forms/graphics/DpiFunctions.h"

class TTheme {
public:
    explicit TTheme(const wchar_t* classList) : classList_(classList) {}
    ~TTheme() { Close(); }
    TTheme(const TTheme&) = delete;
    TTheme& operator=(const TTheme&) = delete;

    void Open(HWND hwnd, int dpi) {
        Close();
        hwnd_ = hwnd;
        dpi_ = dpi;
        theme_ = OpenThemeForDpi(hwnd, classList_, dpi);
    }
    // WM_THEMECHANGED: the old data no longer match the system's.
    void Changed() {
        if (hwnd_) Open(hwnd_, dpi_);
    }
    // Null when visual styles are off: the control draws classic frames then.
    HTHEME Handle() const { return theme_; }

private:
    void Close() {
        if (theme_) CloseThemeData(theme_);
        theme_ = nullptr;
    }

    const wchar_t* classList_;
    HWND hwnd_ = nullptr;
    int dpi_ = 0;
    HTHEME theme_ = nullptr;
};
