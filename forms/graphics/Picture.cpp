#include "forms/graphics/Picture.h"

#include <objidl.h>
#include <shlwapi.h>
// GDI+'s headers use min and max unqualified.
#include <algorithm>
using std::max; // NOLINT(misc-unused-using-decls): used by the GDI+ headers below
using std::min; // NOLINT(misc-unused-using-decls)
#include <gdiplus.h>

#include "runtime/Exception.h"
#include "runtime/LastErrorWin32.h"
#include "runtime/SystemLibraryWin32.h"

namespace {
// GDI+ runs from the first picture to the end of the program.
class GdiPlusSession {
public:
    GdiPlusSession() {
        // GDI+ decodes through WIC, which Wine's copy loads by bare name, and a search by
        // bare name may look in the program's folder: the system's copies are loaded first,
        // so that the names are taken as already loaded.
        for (const wchar_t* name : {L"windowscodecs.dll", L"propsys.dll"})
            LoadSystemLibrary(name);
        Gdiplus::GdiplusStartupInput input;
        const Gdiplus::Status status = Gdiplus::GdiplusStartup(&token_, &input, nullptr);
        // Not started, the session is not made, so it is tried again at the next picture.
        if (status != Gdiplus::Ok)
            RaiseOSError(L"画像を表示する準備ができませんでした", L"GdiplusStartup", status);
    }
    ~GdiPlusSession() { Gdiplus::GdiplusShutdown(token_); }

private:
    ULONG_PTR token_ = 0;
};

void StartGdiPlus() {
    static GdiPlusSession session;
}

Exception Undecodable(const std::wstring& name) {
    return Exception(L"画像 " + name + L" を読み込めませんでした。");
}
} // namespace

TPicture::TPicture(const wchar_t* resourceName) : name_(resourceName) {
    const HMODULE module = GetModuleHandleW(nullptr);
    const HRSRC info = FindResourceW(module, resourceName, MAKEINTRESOURCEW(10)); // RT_RCDATA
    const HGLOBAL data = info ? LoadResource(module, info) : nullptr;
    if (!data) throw Exception(L"画像 " + name_ + L" がプログラムのリソースにありません。");
    bytes_ = {static_cast<const uint8_t*>(LockResource(data)), SizeofResource(module, info)};
    const auto size = PictureSizeOf(bytes_.data(), bytes_.size());
    if (!size) throw Undecodable(name_);
    size_ = *size;
}

TPicture::~TPicture() = default;

Gdiplus::Bitmap& TPicture::Decoded() const {
    if (bitmap_) return *bitmap_;
    StartGdiPlus();
    stream_.reset(SHCreateMemStream(bytes_.data(), static_cast<UINT>(bytes_.size())));
    auto bitmap = stream_ ? std::make_unique<Gdiplus::Bitmap>(stream_.get()) : nullptr;
    if (!bitmap || bitmap->GetLastStatus() != Gdiplus::Ok) throw Undecodable(name_);
    bitmap_ = std::move(bitmap);
    return *bitmap_;
}

int TPicture::Width() const {
    return size_.Width;
}
int TPicture::Height() const {
    return size_.Height;
}

void TPicture::Draw(HDC dc, const RECT& dest, bool transparent) const {
    Gdiplus::Bitmap& bitmap = Decoded(); // starts GDI+ too, before the first Graphics
    Gdiplus::Graphics graphics(dc);
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    Gdiplus::ImageAttributes attributes;
    // Scaling samples beyond the edges; mirroring keeps the border pixels' own colour.
    attributes.SetWrapMode(Gdiplus::WrapModeTileFlipXY);
    if (transparent) {
        Gdiplus::Color key;
        bitmap.GetPixel(0, static_cast<INT>(bitmap.GetHeight()) - 1, &key);
        attributes.SetColorKey(key, key);
    }
    graphics.DrawImage(
        &bitmap, Gdiplus::Rect(dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top),
        0, 0, Width(), Height(), Gdiplus::UnitPixel, &attributes);
}
