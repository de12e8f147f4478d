/*
 * Paints a caption over a filled background, on one line or wrapped to the client width, and
 * presents it to accessibility clients as static text.
 */
#include "forms/Label.h"

#include "forms/GdiScope.h"
#include "forms/Layout.h"
#include "forms/PlainAccessible.h"
#include "forms/WordWrap.h"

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

void TLabel::Paint(HDC dc) {
    RECT client;
    GetClientRect(Handle(), &client);
    FillRect(dc, &client, ColorBrush(Color()));
    const TSelectObject selected(dc, FontHandle());
    SetTextColor(dc, ColorToRGB(TextColor()));
    SetBkMode(dc, TRANSPARENT);
    TEXTMETRICW metrics;
    GetTextMetricsW(dc, &metrics);
    std::vector<std::wstring> lines;
    if (wordWrap_) {
        // Measures with the font selected above; without that selection the lines would break at
        // another font's widths.
        lines = WrapText(Caption(), client.right, [dc](std::wstring_view piece) {
            SIZE size{};
            GetTextExtentPoint32W(dc, piece.data(), static_cast<int>(piece.size()), &size);
            return static_cast<int>(size.cx);
        });
    } else {
        lines.push_back(Caption());
    }
    // Lines follow each other by text height: with a tmHeight of 15 they start at 0, 15 and 30.
    int y = 0;
    for (const auto& line : lines) {
        TextOutW(dc, 0, y, line.c_str(), static_cast<int>(line.size()));
        y += metrics.tmHeight;
    }
}
