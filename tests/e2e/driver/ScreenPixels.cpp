/*
 * Copies a window's client area off the screen once, at construction, into an array of 32-bit
 * pixels. At and MostCommon answer from that copy, so later screen changes need a new object.
 * MostCommon reads through At, so an area reaching outside the copy throws.
 */
#include "tests/e2e/driver/ScreenPixels.h"

#include <map>
#include <stdexcept>

#include "tests/support/Wait.h"

namespace e2e {
ScreenPixels::ScreenPixels(HWND window) {
    if (!InputHandled(window)) throw std::runtime_error("the window did not paint");
    RECT client;
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    width_ = client.right;
    height_ = client.bottom;
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, width_, height_);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width_, height_, screen, origin.x, origin.y, SRCCOPY);
    // GetDIBits requires that the bitmap is not selected into a device context.
    SelectObject(memory, old);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width_;
    // A negative height puts the top row first, as At's y * width + x expects.
    info.bmiHeader.biHeight = -height_;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const int rows = GetDIBits(memory, bitmap, 0, static_cast<UINT>(height_), pixels_.data(), &info,
                               DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    if (rows != height_) throw std::runtime_error("the screen could not be read");
}

COLORREF ScreenPixels::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) throw std::out_of_range("pixel");
    const uint32_t p =
        pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
    // Red moves from bits 16-23 to the low byte: 0x00FF8000 becomes 0x000080FF.
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

COLORREF ScreenPixels::MostCommon(const RECT& area) const {
    std::map<COLORREF, int> counts;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            ++counts[At(x, y)];
    COLORREF best = 0;
    int most = 0;
    // The map runs in ascending order, so a tie keeps the lowest value; an empty area gives 0,
    // black.
    for (const auto& [color, count] : counts)
        if (count > most) {
            best = color;
            most = count;
        }
    return best;
}
} // namespace e2e
