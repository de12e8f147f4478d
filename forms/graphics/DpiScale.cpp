/*
 * Scales layout pixels by dpi / 96 in whole numbers and picks the layout DPI and artwork scaling
 * that suit a display. Bounds, item heights and the fitting test all go through ScaleEdge, so they
 * round alike.
 */
#include "forms/graphics/DpiScale.h"

#include <algorithm>

int ScaleEdge(int value, int dpi) {
    const int64_t product = static_cast<int64_t>(value) * dpi;
    // Division cuts towards zero, so the half takes the product's sign: -1 at 144 DPI gives (-144
    // - 48) / 96 = -2.
    const int64_t half = product >= 0 ? BaseDpi / 2 : -BaseDpi / 2;
    return static_cast<int>((product + half) / BaseDpi);
}

TScaledBounds ScaleBounds(int left, int top, int width, int height, int dpi) {
    const int l = ScaleEdge(left, dpi), t = ScaleEdge(top, dpi);
    return {l, t, std::max(ScaleEdge(left + width, dpi) - l, 1),
            std::max(ScaleEdge(top + height, dpi) - t, 1)};
}

int ScaleItemHeight(int itemHeight, int listHeight, int dpi) {
    if (itemHeight <= 0 || listHeight < itemHeight) return std::max(ScaleEdge(itemHeight, dpi), 1);
    const int rows = listHeight / itemHeight;
    // Items of 14 in a list of 84 at 120 DPI get 105 / 6 = 17; scaled alone, 14 becomes 18, and
    // six rows would need 108.
    return std::max(ScaleEdge(listHeight, dpi) / rows, 1);
}

int FittingDpi(int dpi, int clientWidth, int clientHeight, int frameWidth, int frameHeight,
               int roomWidth, int roomHeight) {
    auto fits = [&](int at) {
        return ScaleEdge(clientWidth, at) + frameWidth <= roomWidth &&
               ScaleEdge(clientHeight, at) + frameHeight <= roomHeight;
    };
    int fitting = dpi;
    while (fitting > BaseDpi && !fits(fitting))
        --fitting;
    return fitting;
}

int ArtworkScaling(int dpi) {
    // Halfway between two scalings (125 %, 175 %) the larger is taken.
    if (4 * dpi < 5 * BaseDpi) return 100;
    // So 119 DPI takes 100, 120 takes 150 and 168 takes 200.
    if (4 * dpi < 7 * BaseDpi) return 150;
    return 200;
}
