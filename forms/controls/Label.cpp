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

TLabel::TLines TLabel::Lines(int width) const {
    // Measured on the screen in the label's font, never in the DC it is painted into: a DC
    // handed in to print the label may measure otherwise, and the text must break the same
    // whenever it is drawn, as it did when the label was sized.
    const TWindowDC screen(nullptr);
    const TSelectObject selected(screen.Dc(), FontHandle());
    const auto measure = [&screen](std::wstring_view piece) {
        SIZE size{};
        GetTextExtentPoint32W(screen.Dc(), piece.data(), static_cast<int>(piece.size()), &size);
        return static_cast<int>(size.cx);
    };
    TLines lines;
    lines.Text =
        wordWrap_ ? WrapText(Caption(), width, measure) : std::vector<std::wstring>{Caption()};
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen.Dc(), &metrics);
    lines.Height = metrics.tmHeight;
    for (const auto& line : lines.Text)
        lines.Widest = std::max(lines.Widest, measure(line));
    return lines;
}

RECT TLabel::WindowBounds() const {
    RECT r = TWinControl::WindowBounds();
    if (Dpi() == BaseDpi || Caption().empty()) return r;
    const TLines lines = Lines(r.right - r.left);
    r.bottom = std::max(r.bottom, r.top + static_cast<LONG>(lines.Text.size()) * lines.Height);
    if (!wordWrap_) r.right = std::max(r.right, r.left + lines.Widest);
    return r;
}

void TLabel::Paint(HDC dc) {
    RECT client;
    GetClientRect(Handle(), &client);
    FillRect(dc, &client, ColorBrush(Color()));
    const TSelectObject selected(dc, FontHandle());
    SetTextColor(dc, ColorToRGB(TextColor()));
    SetBkMode(dc, TRANSPARENT);
    const TLines lines = Lines(client.right);
    int y = 0;
    for (const auto& line : lines.Text) {
        TextOutW(dc, 0, y, line.c_str(), static_cast<int>(line.size()));
        y += lines.Height;
    }
}
