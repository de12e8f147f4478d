#include "forms/graphics/DpiScale.h"

int ScaleEdge(int value, int dpi) {
    const int64_t product = static_cast<int64_t>(value) * dpi;
    const int64_t half = product >= 0 ? BaseDpi / 2 : -BaseDpi / 2;
    return static_cast<int>((product + half) / BaseDpi);
}

TScaledBounds ScaleBounds(int left, int top, int width, int height, int dpi) {
    const int l = ScaleEdge(left, dpi), t = ScaleEdge(top, dpi);
    return {l, t, ScaleEdge(left + width, dpi) - l, ScaleEdge(top + height, dpi) - t};
}

int ScaleItemHeight(int itemHeight, int listHeight, int dpi) {
    if (itemHeight <= 0 || listHeight < itemHeight) return ScaleEdge(itemHeight, dpi);
    const int rows = listHeight / itemHeight;
    return ScaleEdge(listHeight, dpi) / rows;
}

int ArtworkScaling(int dpi) {
    // Halfway between two scalings (125 %, 175 %) the larger is taken.
    if (4 * dpi < 5 * BaseDpi) return 100;
    if (4 * dpi < 7 * BaseDpi) return 150;
    return 200;
}
