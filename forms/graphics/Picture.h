#pragma once
// A picture from the program's resources (RCDATA: BMP, PNG or JPEG), decoded by GDI+
// when it is first drawn: its size comes from its header, so a window can be laid out and
// shown before its pictures are decoded.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "forms/graphics/PictureSize.h"
#include "runtime/ComPtr.h"

namespace Gdiplus {
class Bitmap;
}

class TPicture {
public:
    // Raises an error when the resource is missing or its header gives no size; a picture
    // that cannot be decoded raises its error when first drawn.
    explicit TPicture(const wchar_t* resourceName);
    ~TPicture();
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;

    int Width() const;
    int Height() const;
    // Draws into dest, scaled to it. Transparent leaves the pixels of the picture's
    // bottom-left colour undrawn, so the background shows through them.
    void Draw(HDC dc, const RECT& dest, bool transparent) const;

private:
    // The bitmap, decoded on first use and kept.
    Gdiplus::Bitmap& Decoded() const;

    std::wstring name_;
    std::span<const uint8_t> bytes_; // the resource's, which lives as long as the program
    TPictureSize size_{};
    // GDI+ reads from the stream for the bitmap's life.
    mutable TComPtr<IStream> stream_;
    mutable std::unique_ptr<Gdiplus::Bitmap> bitmap_;
};
