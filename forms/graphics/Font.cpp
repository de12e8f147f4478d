/*
 * Builds the GDI font for a DPI the first time it is asked for and keeps it in the map shared
 * among copies, so callers must not delete the handle they get.
 */
#include "forms/graphics/Font.h"

#include "forms/graphics/DpiScale.h"

TFont::TFont(const TFontSpec& spec)
    : name_(spec.Name), height_(spec.Height), charset_(spec.Charset), color_(spec.Color),
      bold_(spec.Bold) {}

HFONT TFont::Handle(int dpi) const {
    UniqueFont& handle = (*handles_)[dpi];
    if (!handle) {
        LOGFONTW lf{};
        // A height of 12 at 144 DPI gives -18.
        lf.lfHeight = -ScaleEdge(height_, dpi);
        lf.lfWeight = bold_ ? FW_BOLD : FW_NORMAL;
        lf.lfCharSet = charset_;
        lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
        lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
        lf.lfQuality = DEFAULT_QUALITY;
        lf.lfPitchAndFamily = DEFAULT_PITCH;
        // At most 31 characters are copied; the zeroed LOGFONTW supplies the terminator.
        name_.copy(lf.lfFaceName, LF_FACESIZE - 1);
        handle = UniqueFont(CreateFontIndirectW(&lf));
    }
    return handle.get();
}
