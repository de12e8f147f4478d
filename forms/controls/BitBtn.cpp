#include "forms/controls/BitBtn.h"

#include <vssym32.h>

#include "forms/controls/ButtonAccessible.h"
#include "forms/core/Layout.h"
#include "forms/graphics/Color.h"
#include "forms/graphics/DpiScale.h"
#include "forms/graphics/GdiScope.h"
#include "forms/graphics/ScaledResource.h"

namespace {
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

// The theme's sizes and the glyph drawn for the DPI.
void TBitBtn::DpiChanged() {
    theme_.Open(Handle(), Dpi());
    if (glyphName_)
        glyph_.Load(
            ScaledResourceName(glyphName_, MAKEINTRESOURCEW(2), Dpi()).c_str()); // RT_BITMAP
}

// The button's frame in its state; r becomes the area inside the frame.
void TBitBtn::DrawFace(HDC dc, RECT r, UINT state) {
    const bool pressed = state & ODS_SELECTED;
    const bool enabled = !(state & ODS_DISABLED);
    const bool focused = state & ODS_FOCUS;
    // With high contrast on, the classic frame in the scheme's colours: a visual style need
    // not follow the scheme, and the caption is drawn in the scheme's button text colour.
    if (theme_.Handle() && !HighContrast()) {
        const int part = !enabled  ? PBS_DISABLED
                         : pressed ? PBS_PRESSED
                         : hot_    ? PBS_HOT
                         : focused ? PBS_DEFAULTED
                                   : PBS_NORMAL;
        if (IsThemeBackgroundPartiallyTransparent(theme_.Handle(), BP_PUSHBUTTON, part))
            DrawThemeParentBackground(Handle(), dc, &r);
        DrawThemeBackground(theme_.Handle(), dc, BP_PUSHBUTTON, part, &r, nullptr);
        return;
    }
    if (focused) {
        FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&r, -1, -1);
    }
    DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED | DFCS_FLAT : 0));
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
    int x = bounds.left + (bounds.right - bounds.left - glyphWidth - text.cx) / 2 + shift;
    const int middle = (bounds.top + bounds.bottom) / 2 + shift;
    const bool enabled = !(state & ODS_DISABLED);
    glyph_.Draw(dc, x, middle - glyph_.Height() / 2, enabled);
    x += glyphWidth;

    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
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
        break;
    }
    return TButton::WndProc(msg, wParam, lParam);
}

TAccessible* TBitBtn::NewAccessible() {
    return new TButtonAccessible(*this);
}
