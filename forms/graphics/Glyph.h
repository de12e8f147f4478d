#pragma once
// A button's picture from a bitmap resource. A bitmap as high as it is wide holds one
// image; one twice as wide holds the normal image and, to its right, the disabled one.
// The colour of the bottom-left pixel is transparent. When no disabled image is given, it
// is made from the normal one the way the system shows disabled pictures: the shape in the
// shadow colour over its highlight-coloured copy one pixel down and right.
#include <windows.h>

#include "forms/graphics/GdiScope.h"

class TGlyph {
public:
    // An unknown resource name raises an error: the glyphs are part of the program.
    void Load(const wchar_t* name);
    bool Empty() const { return !normal_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void Draw(HDC dc, int x, int y, bool enabled) const;

private:
    static UniqueBitmap MakeImage(const DWORD* pixels, int width, int height);

    int width_ = 0;
    int height_ = 0;
    UniqueBitmap normal_;
    UniqueBitmap disabled_;
};
