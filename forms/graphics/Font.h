#pragma once
// A font as the layouts give it: face, height in pixels at 96 DPI, character set, colour.
#include <windows.h>

#include <map>
#include <memory>
#include <string>

#include "forms/graphics/Color.h"
#include "forms/graphics/GdiScope.h"

struct TFontSpec {
    const wchar_t* Name;
    int Height; // pixels; the GDI height is its negative (character height, not cell)
    BYTE Charset;
    TColor Color = clWindowText;
    bool Bold = false;
};

class TFont {
public:
    TFont() = default;
    explicit TFont(const TFontSpec& spec);

    const std::wstring& Name() const { return name_; }
    int Height() const { return height_; }
    BYTE Charset() const { return charset_; }
    TColor Color() const { return color_; }
    bool Bold() const { return bold_; }

    // The font at a DPI, its height scaled: created on first use and shared by the copies
    // of this font.
    HFONT Handle(int dpi) const;

private:
    std::wstring name_ = L"MS Shell Dlg";
    int height_ = 12;
    BYTE charset_ = DEFAULT_CHARSET;
    TColor color_ = clWindowText;
    bool bold_ = false;
    // One font object per DPI for all the copies, deleted with the last of them.
    using THandles = std::map<int, UniqueFont>;
    std::shared_ptr<THandles> handles_ = std::make_shared<THandles>();
};
