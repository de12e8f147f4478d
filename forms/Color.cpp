/*
 * Turns a TColor into an RGB value or a brush; with clSystemColor set, the low byte is an index
 * into the system's colours.
 */
#include "forms/Color.h"

#include <map>
#include <memory>
#include <type_traits>

COLORREF ColorToRGB(TColor color) {
    if (color & clSystemColor) return GetSysColor(static_cast<int>(color & 0xFF));
    return color & 0xFFFFFF;
}

bool HighContrast() {
    HIGHCONTRASTW settings{sizeof settings, 0, nullptr};
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof settings, &settings, 0) &&
           (settings.dwFlags & HCF_HIGHCONTRASTON);
}

HBRUSH ColorBrush(TColor color) {
    if (color & clSystemColor) return GetSysColorBrush(static_cast<int>(color & 0xFF));
    struct DeleteBrush {
        void operator()(HBRUSH b) const { DeleteObject(b); }
    };
    static std::map<TColor, std::unique_ptr<std::remove_pointer_t<HBRUSH>, DeleteBrush>> cache;
    auto& slot = cache[color];
    // Brushes belong to this cache or to the system, so callers must not delete them. A failed
    // creation is tried again on the next call.
    if (!slot) slot.reset(CreateSolidBrush(ColorToRGB(color)));
    return slot.get();
}
