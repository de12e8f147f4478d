#pragma once
// A visible part of a form: bounds within its parent, visibility, enabled state, caption,
// font, colour and tab position. Windowed behaviour lives in TWinControl.
#include <string>

#include "forms/core/Component.h"
#include "forms/graphics/Font.h"

class TWinControl;
class TForm;

class TControl : public TComponent {
public:
    TWinControl* Parent() const { return parent_; }
    // Puts the control into its parent's list; a control without a font of its own
    // takes the parent's.
    void SetParent(TWinControl* parent);
    TForm* ParentForm() const;

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetBounds(int left, int top, int width, int height);

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Visible and enabled along with every parent up to the form.
    bool Showing() const;
    bool EnabledChain() const;
    // Visible along with every parent below the form: shown whenever the form is.
    bool VisibleInForm() const;

    const std::wstring& Caption() const { return caption_; }
    void SetCaption(const std::wstring& caption);
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font);
    // The DPI of the form the control lies on, which its window is laid out at: the
    // layout's 96-DPI units stay in the bounds and the font, and are scaled where they reach
    // the system.
    int Dpi() const;
    HFONT FontHandle() const { return font_.Handle(Dpi()); }
    // The colour the control paints its background with.
    TColor Color() const;
    // The colour of its text: the font's, or the scheme's (with high contrast, or where the
    // font's would not stand out from the background).
    TColor TextColor() const;
    void SetColor(TColor color);

    int TabOrder() const { return tabOrder_; }
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool stop) { tabStop_ = stop; }

    TNotifyEvent OnClick;
    virtual void Click();

    void ApplyLayout(const TLayoutRow& row) override;

protected:
    // Hooks for the windowed part, run after the property changed.
    // Runs before the control is hidden or disabled: a windowed control that holds the
    // focus passes it on, so that the keyboard keeps working.
    virtual void LosingUse() {}
    virtual void BoundsChanged() {}
    virtual void VisibleChanged() {}
    virtual void EnabledChanged() {}
    virtual void CaptionChanged() {}
    virtual void FontChanged() {}
    virtual void ColorChanged() {}
    // The colour when the layout names none: the parent's, for most kinds.
    virtual TColor DefaultColor() const;
    // Whether text is drawn on the control's background, which its colours must then keep
    // readable; a picture or a form's bare ground keeps its fixed colour.
    virtual bool ShowsText() const { return true; }

    bool tabStop_ = false;

private:
    struct TColorPair {
        TColor Text, Back;
    };
    TColorPair Colors() const;

    TWinControl* parent_ = nullptr;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    bool ownFont_ = false;
    std::wstring caption_;
    TFont font_;
    TColor color_ = clDefault;
    int tabOrder_ = -1;
};
