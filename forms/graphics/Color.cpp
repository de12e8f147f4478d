/*
 * Turns layout colours into what GDI takes and remembers whether high contrast is on. Two things
 * are kept between calls: the high contrast state, read at first use, and a brush for each plain
 * colour.
 */
#include "forms/graphics/Color.h"

#include <map>

#include "forms/graphics/GdiScope.h"

COLORREF ColorToRGB(TColor color) {
    if (color & clSystemColor) return GetSysColor(static_cast<int>(color & 0xFF));
    // The flag bits are cut off here, so clDefault comes out as 0, black.
    return color & 0xFFFFFF;
}

namespace {
enum class THighContrast { Unknown, Off, On };
THighContrast highContrast = THighContrast::Unknown;
} // namespace

bool HighContrast() {
    if (highContrast == THighContrast::Unknown) ReadHighContrast();
    return highContrast == THighContrast::On;
}

void ReadHighContrast() {
    HIGHCONTRASTW settings{sizeof settings, 0, nullptr};
    SetHighContrast(SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof settings, &settings, 0) &&
                    (settings.dwFlags & HCF_HIGHCONTRASTON));
}

void SetHighContrast(bool on) {
    highContrast = on ? THighContrast::On : THighContrast::Off;
}

// The brushes stay owned here or by the system, so callers must not delete them. If creation
// fails, the slot stays empty and the next call tries again.
HBRUSH ColorBrush(TColor color) {
    if (color & clSystemColor) return GetSysColorBrush(static_cast<int>(color & 0xFF));
    static std::map<TColor, UniqueBrush> cache;
    auto& slot = cache[color];
    if (!slot) slot.reset(CreateSolidBrush(ColorToRGB(color)));
    return slot.get();
}
