/*
 * Draws a push button with a glyph and a caption, using the visual style where it applies and the
 * classic frame otherwise. DpiChanged prepares the theme and the glyph; CNDrawItem then paints
 * face, glyph, caption and focus rectangle in that order. The hover flag kept by WndProc feeds
 * ThemePart, whose answer decides both the face and the caption colour. Sampled face colours are
 * cached in faces_ and have to be dropped whenever the theme data change.
 */
#include "forms/controls/BitBtn.h"

#include <vssym32.h>

#include "forms/controls/ButtonAccessible.h"
#include "forms/core/Layout.h"
#include "forms/graphics/Color.h"
#include "forms/graphics/Contrast.h"
#include "forms/graphics/DpiScale.h"
#include "forms/graphics/GdiScope.h"
#include "forms/graphics/ScaledResource.h"

namespace {
// Gap between glyph and caption at 96 DPI; CNDrawItem scales it.
constexpr int GlyphSpacing = 4;
}

void TBitBtn::ApplyLayout(const TLayoutRow& row) {
    TButton::ApplyLayout(row);
    glyphName_ = row.Glyph;
}

TWinControl::TCreateParams TBitBtn::CreateParams() const {
    return {L"BUTTON", static_cast<DWORD>(WS_CHILD | WS_TABSTOP | WS_CLIPSIBLINGS | BS_OWNERDRAW),
            0, true};
}

void TBitBtn::HandleCreated() {
    DpiChanged();
}

// The theme's sizes and the glyph for the DPI: the nearest artwork, drawn at the DPI's
// share of its 96-DPI size, as the pictures are.
void TBitBtn::DpiChanged() {
    theme_.Open(Handle(), Dpi());
    // The samples came from the theme data just replaced.
    faces_ = {};
    if (!glyphName_) return;
    const std::wstring name =
        ScaledResourceName(glyphName_, MAKEINTRESOURCEW(2), Dpi()); // RT_BITMAP
    glyph_.Load(name.c_str());
    // The scale the loaded bitmap was drawn for. A 24-pixel bitmap at 150 percent counts as 24 *
    // 100 / 150 = 16 pixels at 96 DPI, which ScaleEdge then brings to the window's DPI.
    const int percent = name == glyphName_ ? 100 : ArtworkScaling(Dpi());
    glyph_.SetSize(ScaleEdge(glyph_.ArtworkWidth() * 100 / percent, Dpi()),
                   ScaleEdge(glyph_.ArtworkHeight() * 100 / percent, Dpi()));
}

// Returns 0 for the classic frame; the theme's states start at 1, so callers can test the result
// directly. The order sets the priority: disabled, pressed, hover, then focus.
int TBitBtn::ThemePart(UINT state) const {
    // With high contrast on, the classic frame in the scheme's colours: a visual style need
    // not follow the scheme, and the caption is drawn in the scheme's button text colour.
    if (!theme_.Handle() || HighContrast()) return 0;
    return (state & ODS_DISABLED)   ? PBS_DISABLED
           : (state & ODS_SELECTED) ? PBS_PRESSED
           : hot_                   ? PBS_HOT
           : (state & ODS_FOCUS)    ? PBS_DEFAULTED
                                    : PBS_NORMAL;
}

// The button's frame in its state.
void TBitBtn::DrawFace(HDC dc, RECT r, UINT state) {
    if (const int part = ThemePart(state)) {
        // The style may leave corners see-through, so the parent's background goes in first.
        if (IsThemeBackgroundPartiallyTransparent(theme_.Handle(), BP_PUSHBUTTON, part))
            DrawThemeParentBackground(Handle(), dc, &r);
        DrawThemeBackground(theme_.Handle(), dc, BP_PUSHBUTTON, part, &r, nullptr);
        return;
    }
    if (state & ODS_FOCUS) {
        FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
        // Keeps the button's frame inside the focus border; r is a copy, so the caller's bounds
        // stay whole.
        InflateRect(&r, -1, -1);
    }
    DrawFrameControl(dc, &r, DFC_BUTTON,
                     DFCS_BUTTONPUSH | ((state & ODS_SELECTED) ? DFCS_PUSHED | DFCS_FLAT : 0));
}

// Tries the scheme's colour, then the style's, then black or white, whichever contrasts more. The
// scheme's colour also stands when the classic frame is drawn or the face cannot be sampled.
COLORREF TBitBtn::CaptionColor(const RECT& bounds, UINT state) const {
    const COLORREF scheme = GetSysColor((state & ODS_DISABLED) ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
    const int part = ThemePart(state);
    if (!part) return scheme;
    const COLORREF behind = FaceMiddle(part, bounds);
    if (behind == CLR_INVALID) return scheme;
    // Tested with the normal text colour even for a disabled button, whose gray could fall short
    // on a face that suits the scheme.
    if (ContrastRatio(GetSysColor(COLOR_BTNTEXT), behind) >= ReadableContrast) return scheme;
    COLORREF styled = 0;
    // A disabled caption is meant to stand out less.
    if (SUCCEEDED(GetThemeColor(theme_.Handle(), BP_PUSHBUTTON, part, TMT_TEXTCOLOR, &styled)) &&
        ((state & ODS_DISABLED) || ContrastRatio(styled, behind) >= ReadableContrast))
        return styled;
    return ContrastRatio(RGB(0, 0, 0), behind) >= ContrastRatio(RGB(255, 255, 255), behind)
               ? RGB(0, 0, 0)
               : RGB(255, 255, 255);
}

COLORREF TBitBtn::FaceMiddle(int part, const RECT& bounds) const {
    const int width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
    const COLORREF backdrop = GetSysColor(COLOR_BTNFACE);
    TFaceSample& sample = faces_.at(static_cast<size_t>(part));
    // One sample is kept per state and reused while size and backdrop match. A failed GetPixel
    // stores CLR_INVALID, which never passes this test, so the next call samples again.
    if (sample.middle != CLR_INVALID && sample.width == width && sample.height == height &&
        sample.backdrop == backdrop)
        return sample.middle;
    // The face as the style draws it, read in the middle, where the caption goes.
    const TWindowDC screen(nullptr);
    const UniqueMemoryDC memory(CreateCompatibleDC(screen.Dc()));
    const UniqueBitmap canvas(CreateCompatibleBitmap(screen.Dc(), width, height));
    if (!memory || !canvas) return CLR_INVALID;
    // Declared last, so the canvas is deselected before it and the memory DC are deleted.
    const TSelectObject selected(memory.get(), canvas.get());
    const RECT face{0, 0, width, height};
    FillRect(memory.get(), &face, GetSysColorBrush(COLOR_BTNFACE));
    DrawThemeBackground(theme_.Handle(), memory.get(), BP_PUSHBUTTON, part, &face, nullptr);
    sample = {width, height, backdrop, GetPixel(memory.get(), width / 2, height / 2)};
    return sample.middle;
}

bool TBitBtn::CNDrawItem(DRAWITEMSTRUCT& item) {
    const HDC dc = item.hDC;
    const RECT bounds = item.rcItem;
    const UINT state = item.itemState;
    DrawFace(dc, bounds, state);

    const TSelectObject selected(dc, FontHandle());
    const std::wstring& caption = Caption();
    SIZE text{};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &text);
    const int glyphWidth =
        glyph_.Empty() ? 0
                       : glyph_.Width() + (caption.empty() ? 0 : ScaleEdge(GlyphSpacing, Dpi()));
    const int shift = (state & ODS_SELECTED) ? 1 : 0;
    // Glyph, gap and caption are centred as one block: in a 100-wide button with 20 for glyph and
    // gap and 40 for text, the glyph starts at 20 and the text at 40. A pressed button moves them
    // by one pixel.
    int x = bounds.left + (bounds.right - bounds.left - glyphWidth - text.cx) / 2 + shift;
    const int middle = (bounds.top + bounds.bottom) / 2 + shift;
    const bool enabled = !(state & ODS_DISABLED);
    glyph_.Draw(dc, x, middle - glyph_.Height() / 2, enabled);
    x += glyphWidth;

    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, CaptionColor(bounds, state));
    RECT label{x, middle - text.cy / 2, x + text.cx, middle - text.cy / 2 + text.cy};
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &label,
              DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);

    if ((state & ODS_FOCUS) && !(state & ODS_NOFOCUSRECT)) {
        RECT focus = bounds;
        const int inset = ScaleEdge(4, Dpi());
        InflateRect(&focus, -inset, -inset);
        DrawFocusRect(dc, &focus);
    }
    return true;
}

LRESULT TBitBtn::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_MOUSEMOVE:
        // One tracking request yields one WM_MOUSELEAVE, which clears the flag, so the next entry
        // asks again.
        if (!hot_) {
            hot_ = true;
            TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, Handle(), 0};
            TrackMouseEvent(&track);
            InvalidateRect(Handle(), nullptr, FALSE);
        }
        break;
    case WM_MOUSELEAVE:
        hot_ = false;
        InvalidateRect(Handle(), nullptr, FALSE);
        break;
    case WM_THEMECHANGED:
        theme_.Changed();
        faces_ = {};
        break;
    }
    return TButton::WndProc(msg, wParam, lParam);
}

TAccessible* TBitBtn::NewAccessible() {
    return new TButtonAccessible(*this);
}
