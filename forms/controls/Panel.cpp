#include "forms/controls/Panel.h"

#include "forms/controls/PlainAccessible.h"
#include "forms/graphics/DpiScale.h"
#include "forms/graphics/GdiScope.h"

namespace {
// One bevel ring of that width, then the rectangle inside it. The bottom and right sides go
// over the ends of the top and left ones, as the system draws its 3-D edges.
void DrawBevel(HDC dc, RECT& r, TBevelCut cut, int width) {
    if (cut == TBevelCut::None) return;
    const HBRUSH light = GetSysColorBrush(COLOR_BTNHIGHLIGHT);
    const HBRUSH dark = GetSysColorBrush(COLOR_BTNSHADOW);
    const HBRUSH topLeft = cut == TBevelCut::Raised ? light : dark;
    const HBRUSH bottomRight = cut == TBevelCut::Raised ? dark : light;
    const RECT top{r.left, r.top, r.right, r.top + width};
    const RECT left{r.left, r.top, r.left + width, r.bottom};
    const RECT bottom{r.left, r.bottom - width, r.right, r.bottom};
    const RECT right{r.right - width, r.top, r.right, r.bottom};
    FillRect(dc, &top, topLeft);
    FillRect(dc, &left, topLeft);
    FillRect(dc, &bottom, bottomRight);
    FillRect(dc, &right, bottomRight);
    InflateRect(&r, -width, -width);
}
} // namespace

void TPanel::ApplyLayout(const TLayoutRow& row) {
    TWinControl::ApplyLayout(row);
    bevelInner_ = row.BevelInner;
    bevelOuter_ = row.BevelOuter;
}

TWinControl::TCreateParams TPanel::CreateParams() const {
    RegisterOwnClass(L"TPanel", CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
    return {L"TPanel", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, false};
}

void TPanel::Paint(HDC dc) {
    RECT r;
    GetClientRect(Handle(), &r);
    FillRect(dc, &r, ColorBrush(Color()));
    // Each ring is a pixel of the layout, its edges scaled as a control's are, so that the
    // rings end where a control laid inside them begins.
    int rings = 0;
    for (const TBevelCut cut : {bevelOuter_, bevelInner_}) {
        if (cut == TBevelCut::None) continue;
        DrawBevel(dc, r, cut, ScaleEdge(rings + 1, Dpi()) - ScaleEdge(rings, Dpi()));
        ++rings;
    }
    const TSelectObject selected(dc, FontHandle());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(TextColor()));
    DrawTextW(dc, Caption().c_str(), static_cast<int>(Caption().size()), &r,
              DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
}

// A plain container: what it holds covers its caption, so the caption is not read out.
TAccessible* TPanel::NewAccessible() {
    return new TPlainAccessible(*this, ROLE_SYSTEM_PANE, false);
}
