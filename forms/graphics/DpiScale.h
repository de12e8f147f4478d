#pragma once
// How the layouts' 96-DPI pixels become a display's pixels. Edges are scaled, not sizes,
// so that controls that touch at 96 DPI still touch; at 96 DPI every rule is the identity.
// Pure integer arithmetic: no windows.h, so the rules are tested natively too.
#include <cstdint>

constexpr int BaseDpi = 96;

// The DPIs a display can have (50 % to 1000 %): a message with any other is not believed.
constexpr bool PlausibleDpi(int dpi) {
    return dpi >= 48 && dpi <= 960;
}

// A coordinate or length at that DPI, rounded to the nearest pixel (halves away from zero).
int ScaleEdge(int value, int dpi);

struct TScaledBounds {
    int32_t Left, Top, Width, Height;
};
// A rectangle given by its corner and size: both of its edges scaled, the size between them,
// and never below one pixel (a list box divides by its size).
TScaledBounds ScaleBounds(int left, int top, int width, int height, int dpi);

// A fixed-height list's item height at that DPI. The list keeps the whole rows it shows at
// 96 DPI: scaling the item height on its own can round it up past what the scaled list
// holds, so it is the scaled list height shared among those rows; never below one pixel.
int ScaleItemHeight(int itemHeight, int listHeight, int dpi);

// The DPI a window is laid out at on a monitor of `dpi` whose work area has room for
// roomWidth × roomHeight pixels: the largest from `dpi` down to 96 at which the layout's
// client area (clientWidth × clientHeight at 96 DPI) with frameWidth × frameHeight of frame
// around it fits; 96 when not even that fits, and a DPI below 96 as it is.
int FittingDpi(int dpi, int clientWidth, int clientHeight, int frameWidth, int frameHeight,
               int roomWidth, int roomHeight);

// The artwork is drawn at 100 %, 150 % and 200 %: the scaling (in percent) whose pictures
// suit a DPI best, the nearest one, and between two the larger, as a picture shrunk a
// little looks better than one enlarged.
int ArtworkScaling(int dpi);
