#include "forms/controls/Label.h"

#include <algorithm>

#include "forms/controls/PlainAccessible.h"
#include "forms/core/Layout.h"
#include "forms/graphics/DpiScale.h"
#include "forms/graphics/GdiScope.h"
#include "forms/graphics/WordWrap.h"

void TLabel::ApplyLayout(const TLayoutRow& row) {
    TWinControl::ApplyLayout(row);
    wordWrap_ = row.WordWrap;
    focusControl_ = row.FocusControl ? row.FocusControl : L"";
}

TAccessible* TLabel::NewAccessible() {
    return new TPlainAccessible(*this, ROLE_SYSTEM_STATICTEXT, true);
}

TWinControl::TCreateParams TLabel::CreateParams() const {
    RegisterOwnClass(L"TLabel");
    return {L"TLabel", WS_CHILD | WS_CLIPSIBLINGS, 0, false};
}

std::vector<std::wstring> TLabel::Lines(HDC dc, int width) const {
    if (!wordWrap_) return {Caption()};
    return WrapText(Caption(), width, [dc](std::wstring_view piece) {
        SIZE size{};
        GetTextExtentPoint32W(dc, piece.data(), static_cast<int>(piece.size()), &size);
        return static_cast<int>(size.cx);
    });
}

RECT TLabel::WindowBounds() const {
    RECT r = TWinControl::WindowBounds();
    if (Dpi() == BaseDpi || Caption().empty()) return r;
    const TWindowDC screen(nullptr);
    const TSelectObject selected(screen.Dc(), FontHandle());
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen.Dc(), &metrics);
    const auto lines = Lines(screen.Dc(), r.right - r.left);
    int widest = 0;
    for (const auto& line : lines) {
        SIZE size{};
        GetTextExtentPoint32W(screen.Dc(), line.c_str(), static_cast<int>(line.size()), &size);
        widest = std::max(widest, static_cast<int>(size.cx));
    }
    r.bottom = std::max(r.bottom, r.top + static_cast<LONG>(lines.size()) * metrics.tmHeight);
    if (!wordWrap_) r.right = std::max(r.right, r.left + widest);
    return r;
}

void TLabel::Paint(HDC dc) {
    RECT client;
    GetClientRect(Handle(), &client);
    FillRect(dc, &client, ColorBrush(Color()));
    const TSelectObject selected(dc, FontHandle());
    SetTextColor(dc, ColorToRGB(TextColor()));
    SetBkMode(dc, TRANSPARENT);
    TEXTMETRICW metrics;
    GetTextMetricsW(dc, &metrics);
    int y = 0;
    for (const auto& line : Lines(dc, client.right)) {
        TextOutW(dc, 0, y, line.c_str(), static_cast<int>(line.size()));
        y += metrics.tmHeight;
    }
}
