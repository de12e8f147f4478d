#pragma once
// A window's client area as the screen shows it, read back pixel by pixel: what a user
// sees, with whatever covers or cuts what the window drew.
#include <windows.h>

#include <cstdint>
#include <vector>

namespace e2e {
class ScreenPixels {
public:
    // Waits until the window has painted, then reads its client area.
    explicit ScreenPixels(HWND window);
    int Width() const { return width_; }
    int Height() const { return height_; }
    // A pixel in client coordinates, as 0x00BBGGRR.
    COLORREF At(int x, int y) const;
    // The colour found most often within a rectangle of the client area.
    COLORREF MostCommon(const RECT& area) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> pixels_;
};
} // namespace e2e
