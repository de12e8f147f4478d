/*
 * Computes how strongly two colours contrast: each channel becomes linear light, the channels are
 * weighed into a luminance, and the lighter is divided by the darker, so the order of the
 * arguments does not matter.
 */
#include "forms/graphics/Contrast.h"

#include <algorithm>
#include <cmath>

namespace {
// A channel of the sRGB colour space as linear light.
double Linear(uint32_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(uint32_t color) {
    return 0.2126 * Linear(color & 0xFFu) + 0.7152 * Linear((color >> 8) & 0xFFu) +
           0.0722 * Linear((color >> 16) & 0xFFu);
}
} // namespace

double ContrastRatio(uint32_t first, uint32_t second) {
    const double a = Luminance(first), b = Luminance(second);
    // White on black gives (1 + 0.05) / (0 + 0.05) = 21; the 0.05 also keeps the divisor above
    // zero.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}
