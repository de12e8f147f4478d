/*
 * Loads a button picture from the program's resources, makes a normal and a disabled image of it
 * and draws either with alpha blending. Load turns the bitmap into opaque and transparent pixels
 * and keeps these at the artwork's own size; MakeImages builds the two bitmaps from them, scaled
 * if SetSize asked for another size; Draw picks one. Scaling leaves the kept pixels as they are,
 * so a new size starts from the artwork and not from an earlier scaled image.
 */
#include "forms/graphics/Glyph.h"

#include <algorithm>
#include <string>
#include <vector>

#include "forms/graphics/GdiScope.h"
#include "forms/graphics/PixelScaling.h"
#include "runtime/Exception.h"
#include "runtime/LastErrorWin32.h"

namespace {
constexpr DWORD Transparent = 0; // alpha 0

// A COLORREF has red in its low byte, a 32-bit pixel has blue there: red, 0x000000FF, becomes
// 0xFFFF0000.
DWORD Opaque(COLORREF c) {
    return 0xFF000000u | (static_cast<DWORD>(GetRValue(c)) << 16) |
           (static_cast<DWORD>(GetGValue(c)) << 8) | GetBValue(c);
}

// A 32-bit image description with the top row first.
BITMAPINFO TopDownInfo(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // The negative height is what makes the rows run from the top down.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// Pixels as 0xAARRGGBB, top row first.
std::vector<DWORD> ReadPixels(HBITMAP bitmap, int width, int height) {
    std::vector<DWORD> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    BITMAPINFO info = TopDownInfo(width, height);
    const TWindowDC screen(nullptr);
    // GetDIBits converts the bitmap's colour depth to 32 bits; such rows need no padding, so y *
    // width + x finds a pixel.
    GetDIBits(screen.Dc(), bitmap, 0, static_cast<UINT>(height), pixels.data(), &info,
              DIB_RGB_COLORS);
    return pixels;
}
} // namespace

UniqueBitmap TGlyph::MakeImage(const uint32_t* pixels, int width, int height) {
    BITMAPINFO info = TopDownInfo(width, height);
    void* bits = nullptr; // the section's pixels, which go with it
    UniqueBitmap image(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!image) RaiseLastOSError(L"ボタンの画像を作成できませんでした", L"CreateDIBSection");
    // Premultiplied: the artwork's pixels are fully opaque or fully transparent, and
    // scaled ones come premultiplied.
    std::copy(pixels, pixels + static_cast<ptrdiff_t>(width) * height, static_cast<DWORD*>(bits));
    return image;
}

void TGlyph::Load(const wchar_t* name) {
    const UniqueBitmap source(static_cast<HBITMAP>(
        LoadImageW(GetModuleHandleW(nullptr), name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    if (!source)
        throw Exception(L"ボタンの画像 " + std::wstring(name) +
                        L" がプログラムのリソースにありません。");
    BITMAP info{};
    GetObjectW(source.get(), sizeof info, &info);
    const int fullWidth = info.bmWidth;
    height_ = info.bmHeight;
    // A bitmap twice as wide as high, 32 × 16 say, holds the normal image and, to its right, the
    // disabled one; any other shape is one normal image.
    const bool twoImages = fullWidth == 2 * height_;
    width_ = twoImages ? height_ : fullWidth;

    std::vector<DWORD> pixels = ReadPixels(source.get(), fullWidth, height_);
    // The bottom left pixel gives the transparent colour, for the second image too.
    const DWORD key = pixels[static_cast<size_t>(height_ - 1) * static_cast<size_t>(fullWidth)];
    auto at = [&](int image, int x, int y) -> DWORD {
        const DWORD p = pixels[static_cast<size_t>(y) * static_cast<size_t>(fullWidth) +
                               static_cast<size_t>(image * width_ + x)] &
                        0xFFFFFFu;
        // Only the colour bits are compared, and alpha is set here, whatever the top byte held.
        return p == (key & 0xFFFFFFu) ? Transparent : p | 0xFF000000u;
    };

    std::vector<uint32_t> normal, disabled;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            normal.push_back(at(0, x, y));
    if (twoImages) {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                disabled.push_back(at(1, x, y));
    } else {
        // Without a disabled picture an embossed one is made from the dark pixels of the normal
        // image.
        disabled.assign(normal.size(), Transparent);
        auto index = [&](int x, int y) {
            return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
        };
        auto shape = [&](int x, int y) {
            const DWORD p = normal[index(x, y)];
            if (p == Transparent) return false;
            // Red, 0xFF0000, has a luma of 76 and stays part of the shape; yellow, 0xFFFF00, has
            // 226 and drops out.
            const DWORD luma =
                (((p >> 16) & 0xFF) * 30 + ((p >> 8) & 0xFF) * 59 + (p & 0xFF) * 11) / 100;
            return luma < 0xC0; // light pixels vanish, as in the system's disabled look
        };
        const DWORD highlight = Opaque(GetSysColor(COLOR_BTNHIGHLIGHT));
        const DWORD shadow = Opaque(GetSysColor(COLOR_BTNSHADOW));
        // The highlight lies one pixel right and down and is set first, so that the shadow wins
        // where both fall on the same pixel; the checks keep the offset inside the image.
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                if (shape(x, y) && x + 1 < width_ && y + 1 < height_)
                    disabled[index(x + 1, y + 1)] = highlight;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                if (shape(x, y)) disabled[index(x, y)] = shadow;
    }
    artworkWidth_ = width_;
    artworkHeight_ = height_;
    normalPixels_ = std::move(normal);
    disabledPixels_ = std::move(disabled);
    MakeImages();
}

// Before Load this only stores a size, which Load then replaces with the artwork's, so a size has
// to be set after loading to have an effect.
void TGlyph::SetSize(int width, int height) {
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    if (!normalPixels_.empty()) MakeImages();
}

void TGlyph::MakeImages() {
    if (width_ == artworkWidth_ && height_ == artworkHeight_) {
        normal_ = MakeImage(normalPixels_.data(), width_, height_);
        disabled_ = MakeImage(disabledPixels_.data(), width_, height_);
        return;
    }
    // The scaled pixels are a temporary that lives just until MakeImage has copied them.
    const auto scaled = [&](const std::vector<uint32_t>& pixels) {
        return MakeImage(ScalePixels(pixels, artworkWidth_, artworkHeight_, width_, height_).data(),
                         width_, height_);
    };
    normal_ = scaled(normalPixels_);
    disabled_ = scaled(disabledPixels_);
}

void TGlyph::Draw(HDC dc, int x, int y, bool enabled) const {
    if (Empty()) return;
    const UniqueMemoryDC memory(CreateCompatibleDC(dc));
    const TSelectObject image(memory.get(), enabled ? normal_.get() : disabled_.get());
    // The constant alpha of 255 leaves the blending to each pixel's own alpha, which requires
    // premultiplied colours.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    // gdi32's own AlphaBlend: msimg32, which only passes it on, is no KnownDLL.
    GdiAlphaBlend(dc, x, y, width_, height_, memory.get(), 0, 0, width_, height_, blend);
}
