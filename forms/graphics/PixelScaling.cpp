/*
 * Scales by summing, for each new pixel, the old pixels under it, each weighted by the area
 * Overlap gives for its row times that for its column. Colours are multiplied by alpha as they are
 * summed, so transparent pixels lend no colour to an edge and the result comes out premultiplied.
 * Dividing by the summed area makes the same loop serve shrinking and enlarging.
 */
#include "forms/graphics/PixelScaling.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {
// How much of old pixel `index` (of `size`) the new pixel `at` (of `newSize`) covers, in
// old pixels: the new pixel spans [at, at + 1) * size / newSize.
double Overlap(int index, int at, int size, int newSize) {
    const double from = static_cast<double>(at) * size / newSize;
    const double to = static_cast<double>(at + 1) * size / newSize;
    return std::max(0.0, std::min(to, index + 1.0) - std::max(from, static_cast<double>(index)));
}

uint32_t Channel(uint32_t pixel, int shift) {
    return (pixel >> shift) & 0xFFu;
}
} // namespace

std::vector<uint32_t> ScalePixels(const std::vector<uint32_t>& pixels, int width, int height,
                                  int newWidth, int newHeight) {
    // Negative new sizes count as zero. Unusable sizes or too few pixels return this buffer as it
    // stands, all zero and so fully transparent.
    std::vector<uint32_t> scaled(static_cast<size_t>(std::max(newWidth, 0)) *
                                 static_cast<size_t>(std::max(newHeight, 0)));
    if (width <= 0 || height <= 0 || newWidth <= 0 || newHeight <= 0 ||
        pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height))
        return scaled;
    for (int y = 0; y < newHeight; ++y) {
        const int firstRow = y * height / newHeight;
        // The - 1 leaves out a row that is only touched at its edge. From 3 rows to 2, y = 0 takes
        // rows 0 to 1 and y = 1 takes rows 1 to 2, row 1 counting half in each.
        const int lastRow = std::min(height - 1, ((y + 1) * height - 1) / newHeight);
        for (int x = 0; x < newWidth; ++x) {
            const int firstColumn = x * width / newWidth;
            const int lastColumn = std::min(width - 1, ((x + 1) * width - 1) / newWidth);
            double alpha = 0, red = 0, green = 0, blue = 0, area = 0;
            for (int row = firstRow; row <= lastRow; ++row) {
                const double rowPart = Overlap(row, y, height, newHeight);
                for (int column = firstColumn; column <= lastColumn; ++column) {
                    const double part = rowPart * Overlap(column, x, width, newWidth);
                    const uint32_t p =
                        pixels[static_cast<size_t>(row) * static_cast<size_t>(width) +
                               static_cast<size_t>(column)];
                    const double a = Channel(p, 24) / 255.0;
                    alpha += part * a;
                    red += part * a * Channel(p, 16);
                    green += part * a * Channel(p, 8);
                    blue += part * a * Channel(p, 0);
                    area += part;
                }
            }
            // One opaque red and one transparent pixel in equal parts give 127.5 for both alpha
            // and red, rounded to 128.
            auto byte = [area](double sum) {
                return static_cast<uint32_t>(std::clamp(std::lround(sum / area), 0L, 255L));
            };
            scaled[static_cast<size_t>(y) * static_cast<size_t>(newWidth) +
                   static_cast<size_t>(x)] =
                byte(alpha * 255.0) << 24 | byte(red) << 16 | byte(green) << 8 | byte(blue);
        }
    }
    return scaled;
}
