#pragma once
// A picture from the program's resources (RCDATA: BMP, PNG or JPEG), decoded by GDI+.
#include <windows.h>

#include <memory>

namespace Gdiplus {
class Bitmap;
}

class TPicture {
public:
    // Raises an error when the resource is missing or cannot be decoded.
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
    struct ReleaseStream {
        void operator()(IStream* s) const { s->Release(); }
    };
    std::unique_ptr<IStream, ReleaseStream> stream_; // GDI+ reads from it for the bitmap's life
    std::unique_ptr<Gdiplus::Bitmap> bitmap_;
};
