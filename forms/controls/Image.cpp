/*
 * Shows a picture resource, choosing a variant for the current DPI when painting. The layout's
 * picture sets the automatic size, while Shown loads other variants on demand and keeps them by
 * name.
 */
#include "forms/controls/Image.h"

#include "forms/core/Layout.h"
#include "forms/graphics/DpiScale.h"
#include "forms/graphics/ScaledResource.h"

void TImage::ApplyLayout(const TLayoutRow& row) {
    TWinControl::ApplyLayout(row);
    stretch_ = row.Stretch;
    transparent_ = row.Transparent;
    if (row.Picture) {
        pictureName_ = row.Picture;
        picture_ = std::make_unique<TPicture>(row.Picture);
    }
    // Runs after the base class has applied the layout, so the picture's size replaces the one
    // given there.
    if (picture_ && row.AutoSize) SetBounds(Left(), Top(), picture_->Width(), picture_->Height());
}

TWinControl::TCreateParams TImage::CreateParams() const {
    RegisterOwnClass(L"TImage", CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
    return {L"TImage", WS_CHILD | WS_CLIPSIBLINGS, 0, false};
}

void TImage::Paint(HDC dc) {
    RECT client;
    GetClientRect(Handle(), &client);
    FillRect(dc, &client, ColorBrush(Color()));
    // Shown dereferences picture_, so it must not be called without one.
    if (!picture_) return;
    RECT dest = client;
    // At its own size means at the layout's 96-DPI size, scaled as the control is.
    if (!stretch_)
        dest = {0, 0, ScaleEdge(picture_->Width(), Dpi()), ScaleEdge(picture_->Height(), Dpi())};
    Shown().Draw(dc, dest, transparent_);
}

const TPicture& TImage::Shown() {
    const std::wstring name =
        ScaledResourceName(pictureName_.c_str(), MAKEINTRESOURCEW(10), Dpi()); // RT_RCDATA
    if (name == pictureName_) return *picture_;
    // The lookup adds an empty entry for a new name, which the next line fills.
    auto& scaled = scaled_[name];
    if (!scaled) scaled = std::make_unique<TPicture>(name.c_str());
    return *scaled;
}
