#pragma once
// A control's visual-style data for one theme class: opened with the control's window,
// opened again when the system theme changes, closed with the control.
#include <windows.h>

#include <uxtheme.h>

class TTheme {
public:
    explicit TTheme(const wchar_t* classList) : classList_(classList) {}
    ~TTheme() { Close(); }
    TTheme(const TTheme&) = delete;
    TTheme& operator=(const TTheme&) = delete;

    void Open(HWND hwnd) {
        Close();
        hwnd_ = hwnd;
        theme_ = OpenThemeData(hwnd, classList_);
    }
    // WM_THEMECHANGED: the old data no longer match the system's.
    void Changed() {
        if (hwnd_) Open(hwnd_);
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
    HTHEME theme_ = nullptr;
};
