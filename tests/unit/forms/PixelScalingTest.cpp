// A glyph's pixels scaled from the nearest artwork to the display's size, and the contrast
// rule that decides whether a fixed colour stays.
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

#include "forms/graphics/Contrast.h"
#include "forms/graphics/PixelScaling.h"

namespace {
constexpr uint32_t Clear = 0x00000000u;
constexpr uint32_t Red = 0xFFFF0000u;

uint32_t Alpha(uint32_t p) {
    return p >> 24;
}
} // namespace

TEST(PixelScaling, AShrunkGlyphKeepsItsInkItsColourAndItsClearSurroundings) {
    // 24 x 24 artwork: a red bar two pixels wide in columns 10 and 11, clear elsewhere, as a
    // glyph drawn at 150 % and shown at 125 % (20 x 20).
    std::vector<uint32_t> art(size_t{24} * 24, Clear);
    for (int y = 0; y < 24; ++y)
        art[y * 24 + 10] = art[y * 24 + 11] = Red;
    const std::vector<uint32_t> shown = ScalePixels(art, 24, 24, 20, 20);
    ASSERT_EQ(shown.size(), 20u * 20u);
    for (int y = 0; y < 20; ++y) {
        SCOPED_TRACE(y);
        // The bar's ink is kept, no more and no less: 2 of 24 columns make 20 * 2 / 24 of 20.
        int ink = 0;
        for (int x = 0; x < 20; ++x)
            ink += static_cast<int>(Alpha(shown[y * 20 + x]));
        EXPECT_NEAR(ink, 255.0 * 2 * 20 / 24, 2);
        // Columns well away from the bar stay clear; where the bar is, it stays red:
        // premultiplied, red equals alpha and green and blue stay 0.
        for (int x : {0, 1, 6, 12, 19})
            EXPECT_EQ(shown[y * 20 + x], Clear) << x;
        for (int x = 7; x < 12; ++x) {
            const uint32_t p = shown[y * 20 + x];
            EXPECT_EQ((p >> 16) & 0xFF, Alpha(p)) << x;
            EXPECT_EQ(p & 0xFFFF, 0u) << x;
        }
    }
    // The same size is the artwork itself, opaque pixels unchanged.
    EXPECT_EQ(ScalePixels(art, 24, 24, 24, 24), art);
    // Nothing to scale from or to: an empty or clear result, never a read past the pixels.
    EXPECT_TRUE(ScalePixels(art, 24, 24, 0, 20).empty());
    EXPECT_EQ(ScalePixels({}, 24, 24, 2, 2), std::vector<uint32_t>(4, Clear));
}

TEST(Contrast, RatiosOfKnownPairsAroundTheReadableLimit) {
    struct {
        uint32_t first, second;
        double ratio;
    } const cases[] = {
        {0x000000, 0xFFFFFF, 21.0}, // black on white
        {0xFFFFFF, 0x000000, 21.0}, // either way round
        {0x808080, 0x808080, 1.0},  // the same colour
        {0x767676, 0xFFFFFF, 4.54}, // the darkest grey just readable on white
        {0x777777, 0xFFFFFF, 4.48}, // one step lighter, no longer
        {0xFFFFFF, 0xC0DCC0, 1.47}, // white on the step lines' light green
        {0x000000, 0x181818, 1.18}, // black on a dark scheme's background
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ContrastRatio(c.first, c.second), c.ratio, 0.01)
            << std::hex << c.first << " on " << c.second;
}
