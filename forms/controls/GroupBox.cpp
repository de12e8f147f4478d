/*
 * Paints a group frame in layers: background, etched edge, then the caption over the edge. The
 * order matters, since the caption hides the line by being drawn on top of it.
 */
#include "forms/controls/GroupBox.h"

#include "forms/controls/PlainAccessible.h"
#include "forms/graphics/DpiScale.h"
#include "forms/graphics/GdiScope.h"

TWinControl::TCreateParams TGroupBox::CreateParams() const {
    RegisterOwnClass(L"TGroupBox", CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
    // Clipping the children keeps the background fill from painting over the controls inside.
    return {L"TGroupBox", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, false};
}

void TGroupBox::Paint(HDC dc) {
    RECT frame;
    GetClientRect(Handle(), &frame);
    FillRect(dc, &frame, ColorBrush(Color()));
    const TSelectObject selected(dc, FontHandle());
    SIZE text{};
    if (!Caption().empty()) {
        GetTextExtentPoint32W(dc, Caption().c_str(), static_cast<int>(Caption().size()), &text);
        // Text 16 high puts the top line at 8, level with the caption's middle.
        frame.top = text.cy / 2;
    }
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    if (!Caption().empty()) {
        SetTextColor(dc, ColorToRGB(TextColor()));
        SetBkColor(dc, ColorToRGB(Color()));
        // The opaque text background is what breaks the line.
        SetBkMode(dc, OPAQUE);
        TextOutW(dc, ScaleEdge(8, Dpi()), 0, Caption().c_str(), static_cast<int>(Caption().size()));
    }
}

TAccessible* TGroupBox::NewAccessible() {
    return new TPlainAccessible(*this, ROLE_SYSTEM_GROUPING, true);
}
