/*
 * Keeps a font's description and creates the GDI font on the first request for its handle, reusing
 * it afterwards.
 */
#include "forms/Font.h"

TFont::TFont(const TFontSpec& spec)
    : name_(spec.Name), height_(spec.Height), charset_(spec.Charset), color_(spec.Color),
      bold_(spec.Bold) {}

HFONT TFont::Handle() const {
    if (!handle_) {
        LOGFONTW lf{};
        // Negative asks for character height without internal leading.
        lf.lfHeight = -height_;
        lf.lfWeight = bold_ ? FW_BOLD : FW_NORMAL;
        lf.lfCharSet = charset_;
        lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
        lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
        lf.lfQuality = DEFAULT_QUALITY;
        lf.lfPitchAndFamily = DEFAULT_PITCH;
        // One short of the field, so the zeroed last element still ends the name.
        name_.copy(lf.lfFaceName, LF_FACESIZE - 1);
        handle_ = std::make_shared<const UniqueFont>(CreateFontIndirectW(&lf));
    }
    return handle_->get();
}
