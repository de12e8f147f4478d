#pragma once
// A button's picture from a bitmap resource. A bitmap as high as it is wide holds one
// image; one twice as wide holds the normal image and, to its right, the disabled one.
// The colour of the bottom-left pixel is transparent. When no disabled image is given, it
// is made from the normal one the way the system shows disabled pictures: the shape in the
// shadow colour over its highlight-coloured copy one pixel down and right. The glyph is
// drawn at the artwork's size unless given another, to which it is scaled.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "forms/graphics/GdiScope.h"

class TGlyph {
public:
    // An unknown resource name raises an error: the glyphs are part of the program.
    void Load(const wchar_t* name);
    bool Empty() const { return !normal_; }
    // The loaded artwork's own size.
    int ArtworkWidth() const { return artworkWidth_; }
    int ArtworkHeight() const { return artworkHeight_; }
    // The size it is drawn at.
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetSize(int width, int height);
    void Draw(HDC dc, int x, int y, bool enabled) const;

private:
    static UniqueBitmap MakeImage(const uint32_t* pixels, int width, int height);
    void MakeImages();

    int artworkWidth_ = 0;
    int artworkHeight_ = 0;
    int width_ = 0;
    int height_ = 0;
    // The artwork's images, 0xAARRGGBB, each pixel fully opaque or fully transparent.
    std::vector<uint32_t> normalPixels_;
    std::vector<uint32_t> disabledPixels_;
    UniqueBitmap normal_;
    UniqueBitmap disabled_;
};
