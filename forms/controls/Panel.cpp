#include "forms/controls/Panel.h"

#include "forms/controls/PlainAccessible.h"
#include "forms/graphics/GdiScope.h"

namespace {
// One bevel ring, then the rectangle inside it.
void DrawBevel(HDC dc, RECT& r, TBevelCut cut) {
    if (cut == TBevelCut::None) return;
    const HBRUSH light = GetSysColorBrush(COLOR_BTNHIGHLIGHT);
    const HBRUSH dark = GetSysColorBrush(COLOR_BTNSHADOW);
    const HBRUSH topLeft = cut == TBevelCut::Raised ? light : dark;
    const HBRUSH bottomRight = cut == TBevelCut::Raised ? dark : light;
    const RECT top{r.left, r.top, r.right - 1, r.top + 1};
    const RECT left{r.left, r.top, r.left + 1, r.bottom - 1};
    const RECT bottom{r.left, r.bottom - 1, r.right, r.bottom};
    const RECT right{r.right - 1, r.top, r.right, r.bottom};
    FillRect(dc, &top, topLeft);
    FillRect(dc, &left, topLeft);
    FillRect(dc, &bottom, bottomRight);
    FillRect(dc, &right, bottomRight);
    InflateRect(&r, -1, -1);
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
    DrawBevel(dc, r, bevelOuter_);
    DrawBevel(dc, r, bevelInner_);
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
