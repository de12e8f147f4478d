#pragma once
// A push button with a glyph (16 x 16 at 96 DPI) left of its caption, drawn by the button itself so
// that the disabled glyph shows too. Its modal result is set on the form before OnClick
// runs, as for every button; the cancel kind is pressed by Esc.
#include <windows.h>

#include <uxtheme.h>
#include <vssym32.h>

#include <array>

#include "forms/controls/Button.h"
#include "forms/graphics/Glyph.h"
#include "forms/graphics/Theme.h"

class TBitBtn : public TButton {
public:
    const wchar_t* ClassName() const override { return L"TBitBtn"; }
    const TGlyph& Glyph() const { return glyph_; }
    void ApplyLayout(const TLayoutRow& row) override;

protected:
    TCreateParams CreateParams() const override;
    void HandleCreated() override;
    void DpiChanged() override;
    bool CNDrawItem(DRAWITEMSTRUCT& item) override;
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    TAccessible* NewAccessible() override;

private:
    // The visual style's part for the state, or 0 where the classic frame is drawn.
    int ThemePart(UINT state) const;
    void DrawFace(HDC dc, RECT r, UINT state);
    // The caption's colour: the scheme's button text, unless it would not stand out from
    // the face the visual style draws (a dark scheme under a light style); then the
    // style's own text colour for that face.
    COLORREF CaptionColor(const RECT& bounds, UINT state) const;
    // The colour in the middle of the face the style draws for the part at the bounds'
    // size: drawn off-screen once, and again only when the theme, the DPI, the size or the
    // face colour behind it changes.
    COLORREF FaceMiddle(int part, const RECT& bounds) const;

    struct TFaceSample {
        int width = 0, height = 0;
        COLORREF backdrop = CLR_INVALID, middle = CLR_INVALID;
    };
    mutable std::array<TFaceSample, PBS_DEFAULTED_ANIMATING + 1> faces_{};
    const wchar_t* glyphName_ = nullptr;
    TGlyph glyph_;
    TTheme theme_{L"BUTTON"};
    bool hot_ = false;
};
