#pragma once
// A picture's pixels at another size: each new pixel is the average of the old pixels it
// covers, weighted by how much of each it covers, so that a picture drawn a little smaller
// than its artwork keeps its thin lines as lighter ones rather than dropping them.
// Pure arithmetic: no windows.h.
#include <cstdint>
#include <vector>

// Pixels as 0xAARRGGBB, top row first, straight (not premultiplied) alpha; the result is
// premultiplied, as an alpha blend takes it.
std::vector<uint32_t> ScalePixels(const std::vector<uint32_t>& pixels, int width, int height,
                                  int newWidth, int newHeight);
