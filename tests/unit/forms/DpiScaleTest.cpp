// The scaling rules from the layouts' 96-DPI pixels to a display's: rounding, edges that
// touch, font heights and the check list's rows, over the scalings users have.
#include <gtest/gtest.h>

#include "forms/graphics/DpiScale.h"

namespace {
constexpr int Dpis[] = {96, 120, 144, 168, 192, 240};
} // namespace

TEST(DpiScale, RoundsToTheNearestPixelAndIsTheIdentityAt96) {
    struct {
        int value, dpi, scaled;
    } const cases[] = {
        {13, 144, 20},                                 // 19.5: a half goes up
        {2, 120, 3},                                   // 2.5
        {1, 120, 1},                                   // 1.25
        {11, 120, 14},                                 // 13.75
        {12, 144, 18}, {12, 192, 24}, {425, 120, 531}, // 531.25
        {-3, 144, -5},                                 // -4.5: away from zero, as for +3
        {0, 192, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScaleEdge(c.value, c.dpi), c.scaled) << c.value << " at " << c.dpi;
    for (int v = -50; v <= 1300; ++v)
        ASSERT_EQ(ScaleEdge(v, BaseDpi), v);
}

TEST(DpiScale, ControlsThatTouchStillTouchAndNothingOpensAGap) {
    // Side by side with odd widths, whose scaled sizes round differently.
    for (const int dpi : Dpis) {
        for (int left = 0; left < 40; ++left) {
            for (int width = 1; width < 30; ++width) {
                const TScaledBounds a = ScaleBounds(left, 7, width, 13, dpi);
                const TScaledBounds b = ScaleBounds(left + width, 7 + 13, 17, 9, dpi);
                ASSERT_EQ(a.Left + a.Width, b.Left) << dpi << " " << left << " " << width;
                ASSERT_EQ(a.Top + a.Height, b.Top) << dpi;
            }
        }
        // The selection dialog's list stays inside its 321-pixel panel.
        const TScaledBounds list = ScaleBounds(2, 2, 317, 104, dpi);
        EXPECT_LT(list.Left + list.Width, ScaleEdge(321, dpi)) << dpi;
    }
    const TScaledBounds at96 = ScaleBounds(8, 30, 425, 49, BaseDpi);
    EXPECT_EQ(at96.Left, 8);
    EXPECT_EQ(at96.Top, 30);
    EXPECT_EQ(at96.Width, 425);
    EXPECT_EQ(at96.Height, 49);
}

TEST(DpiScale, TheCheckListKeepsItsEightRowsAtEveryScaling) {
    // 104 pixels of list with 13-pixel rows: eight rows at 96 DPI. At 144 DPI the item
    // height scaled alone would be 20 (19.5 rounded up), and 156 pixels hold only seven.
    struct {
        int dpi, itemHeight;
    } const cases[] = {{96, 13}, {120, 16}, {144, 19}, {168, 22}, {192, 26}, {240, 32}};
    for (const auto& c : cases) {
        const int item = ScaleItemHeight(13, 104, c.dpi);
        EXPECT_EQ(item, c.itemHeight) << c.dpi;
        EXPECT_EQ(ScaleEdge(104, c.dpi) / item, 8) << c.dpi;
    }
    // A list lower than one item scales the height alone; with no item height, or at the
    // least DPI, a row is still a pixel high (a list box divides by it).
    EXPECT_EQ(ScaleItemHeight(13, 10, 144), 20);
    EXPECT_EQ(ScaleItemHeight(0, 104, 144), 1);
    EXPECT_EQ(ScaleItemHeight(1, 1, 48), 1);
    // Nor is a control ever narrower or lower than a pixel.
    const TScaledBounds thin = ScaleBounds(1, 1, 1, 1, 48);
    EXPECT_EQ(thin.Width, 1);
    EXPECT_EQ(thin.Height, 1);
}

TEST(DpiScale, AWindowTooLargeForItsWorkAreaTakesTheLargestDpiAtWhichItFits) {
    // The selection dialog's client area with a frame of 6 × 43 pixels.
    struct {
        int dpi, roomWidth, roomHeight, fitting;
    } const cases[] = {
        {192, 1920, 1080, 192}, // 970 + 43 fits as it is
        {192, 1920, 1000, 189}, // 955 + 43 fits, 960 + 43 at 190 does not
        {144, 1366, 708, 131},  // 662 + 43 fits, 667 + 43 at 132 does not
        {192, 800, 1080, 174},  // the width decides: 794 + 6 fits, 798 + 6 at 175 does not
        {192, 400, 300, 96},    // never below 100 %
        {72, 400, 300, 72},     // a DPI below 96 stays
    };
    for (const auto& c : cases)
        EXPECT_EQ(FittingDpi(c.dpi, 438, 485, 6, 43, c.roomWidth, c.roomHeight), c.fitting)
            << c.dpi << " in " << c.roomWidth << "x" << c.roomHeight;
}

TEST(DpiScale, ThePicturesDrawnNearestTheScalingAreShownAndTheLargerBetweenTwo) {
    struct {
        int dpi, percent;
    } const cases[] = {{96, 100},  {110, 100}, {120, 150}, {144, 150},
                       {168, 200}, {192, 200}, {288, 200}};
    for (const auto& c : cases)
        EXPECT_EQ(ArtworkScaling(c.dpi), c.percent) << c.dpi;
}
