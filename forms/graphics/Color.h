#pragma once
// Colours as the layouts name them: an RGB value, a system colour, or "the default".
#include <windows.h>

#include <cstdint>

using TColor = uint32_t;

constexpr TColor clSystemColor = 0x80000000u;
constexpr TColor clDefault = 0x20000000u; // not set: the control's own default applies

constexpr TColor clBlack = 0x000000u;
constexpr TColor clWhite = 0xFFFFFFu;
constexpr TColor clMenuBar = clSystemColor | COLOR_MENUBAR;
constexpr TColor cl3DLight = clSystemColor | COLOR_3DLIGHT;
constexpr TColor clBtnFace = clSystemColor | COLOR_BTNFACE;
constexpr TColor clWindow = clSystemColor | COLOR_WINDOW;
constexpr TColor clWindowText = clSystemColor | COLOR_WINDOWTEXT;

constexpr TColor RgbColor(uint8_t r, uint8_t g, uint8_t b) {
    return static_cast<TColor>(r) | (static_cast<TColor>(g) << 8) | (static_cast<TColor>(b) << 16);
}

COLORREF ColorToRGB(TColor color);
// Whether the user has asked for high contrast: asked of the system once, then again at
// each change of the setting (ReadHighContrast), not at every paint.
bool HighContrast();
void ReadHighContrast();
void SetHighContrast(bool on);

// A brush of that colour, kept for the life of the program: system colours use the
// system's brushes, other colours one cached brush each.
HBRUSH ColorBrush(TColor color);
