#pragma once
// A control as it draws itself, read back pixel by pixel (PrintWindow draws a single
// control even with the null graphics driver).
#include <windows.h>

class Drawing {
public:
    explicit Drawing(HWND hwnd);
    ~Drawing();
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

    COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }
    // Pixels of the client area whose colour passes the test.
    template <class Pred> int Count(Pred pred) const { return Count(size_, pred); }
    // The same within a rectangle of the client area.
    template <class Pred> int Count(const RECT& area, Pred pred) const {
        int n = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                n += pred(At(x, y)) ? 1 : 0;
        return n;
    }

private:
    RECT size_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
};
