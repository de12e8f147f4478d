/*
 * Loads an image embedded in the program and draws it scaled, with one colour left out on request.
 * The constructor starts GDI+ before it makes the bitmap and throws if loading fails, so the other
 * methods use bitmap_ without checking it.
 */
#include "forms/Picture.h"

#include <objidl.h>
#include <shlwapi.h>
// GDI+'s headers use min and max unqualified.
#include <algorithm>
using std::max;
using std::min;
#include <gdiplus.h>

#include "runtime/Exception.h"

namespace {
// GDI+ runs from the first picture to the end of the program.
class GdiPlusSession {
public:
    GdiPlusSession() {
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&token_, &input, nullptr);
    }
    ~GdiPlusSession() { Gdiplus::GdiplusShutdown(token_); }

private:
    ULONG_PTR token_ = 0;
};

void StartGdiPlus() {
    // Constructed on the first call only; pictures must be gone before it is destroyed at exit.
    static GdiPlusSession session;
}
} // namespace

TPicture::TPicture(const wchar_t* resourceName) {
    StartGdiPlus();
    const HMODULE module = GetModuleHandleW(nullptr);
    const HRSRC info = FindResourceW(module, resourceName, MAKEINTRESOURCEW(10)); // RT_RCDATA
    const HGLOBAL data = info ? LoadResource(module, info) : nullptr;
    if (!data) throw Exception(std::wstring(L"Picture resource missing: ") + resourceName);
    stream_.reset(SHCreateMemStream(static_cast<const BYTE*>(LockResource(data)),
                                    SizeofResource(module, info)));
    // Without a stream bitmap_ stays null, and the check below reports that like a failed decode.
    if (stream_) bitmap_ = std::make_unique<Gdiplus::Bitmap>(stream_.get());
    if (!bitmap_ || bitmap_->GetLastStatus() != Gdiplus::Ok)
        throw Exception(std::wstring(L"Picture cannot be decoded: ") + resourceName);
}

TPicture::~TPicture() = default;

int TPicture::Width() const {
    return static_cast<int>(bitmap_->GetWidth());
}
int TPicture::Height() const {
    return static_cast<int>(bitmap_->GetHeight());
}

void TPicture::Draw(HDC dc, const RECT& dest, bool transparent) const {
    Gdiplus::Graphics graphics(dc);
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    Gdiplus::ImageAttributes attributes;
    // Scaling samples beyond the edges; mirroring keeps the border pixels' own colour.
    attributes.SetWrapMode(Gdiplus::WrapModeTileFlipXY);
    if (transparent) {
        Gdiplus::Color key;
        // Rows count from the top, so this is the bottom one: row 15 of a 16-high picture. Using
        // the same colour for both ends of the key range drops exact matches only.
        bitmap_->GetPixel(0, bitmap_->GetHeight() - 1, &key);
        attributes.SetColorKey(key, key);
    }
    graphics.DrawImage(
        bitmap_.get(),
        Gdiplus::Rect(dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top), 0, 0,
        Width(), Height(), Gdiplus::UnitPixel, &attributes);
}
