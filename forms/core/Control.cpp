#include "forms/core/Control.h"

#include "forms/core/Form.h"
#include "forms/core/Layout.h"
#include "forms/core/WinControl.h"
#include "forms/graphics/Contrast.h"
#include "forms/graphics/DpiScale.h"

void TControl::SetParent(TWinControl* parent) {
    parent_ = parent;
    parent->controls_.push_back(this);
    if (!ownFont_) font_ = parent->Font();
}

TForm* TControl::ParentForm() const {
    const TControl* c = this;
    while (c->parent_)
        c = c->parent_;
    return dynamic_cast<TForm*>(const_cast<TControl*>(c));
}

int TControl::Dpi() const {
    const TForm* form = ParentForm();
    return form ? form->FormDpi() : BaseDpi;
}

void TControl::SetBounds(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    BoundsChanged();
}

void TControl::SetVisible(bool visible) {
    if (visible_ == visible) return;
    if (!visible) LosingUse();
    visible_ = visible;
    VisibleChanged();
}

void TControl::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    if (!enabled) LosingUse();
    enabled_ = enabled;
    EnabledChanged();
}

bool TControl::Showing() const {
    return visible_ && (!parent_ || parent_->Showing());
}

bool TControl::VisibleInForm() const {
    for (const TControl* c = this; c->parent_; c = c->parent_)
        if (!c->visible_) return false;
    return true;
}

bool TControl::EnabledChain() const {
    return enabled_ && (!parent_ || parent_->EnabledChain());
}

void TControl::SetCaption(const std::wstring& caption) {
    caption_ = caption;
    CaptionChanged();
}

void TControl::SetFont(const TFont& font) {
    font_ = font;
    ownFont_ = true;
    FontChanged();
}

namespace {
bool Fixed(TColor color) {
    return !(color & clSystemColor) && color != clDefault;
}

// The scheme's text colour made for a background of the scheme.
TColor PartnerText(TColor back) {
    switch (back) {
    case clMenuBar:
    case clSystemColor | COLOR_MENU:
        return clSystemColor | COLOR_MENUTEXT;
    case cl3DLight:
    case clBtnFace:
    case clSystemColor | COLOR_BTNHIGHLIGHT:
        return clSystemColor | COLOR_BTNTEXT;
    case clSystemColor | COLOR_INFOBK:
        return clSystemColor | COLOR_INFOTEXT;
    default:
        return clWindowText;
    }
}
} // namespace

// With high contrast on, the scheme's window and window-text colours take the place of
// every other, fixed or system: only a pair the scheme made for each other is sure to
// contrast. Otherwise a colour the layout fixes stays while the text stands out from the
// background; where it does not (a fixed black on a dark scheme's background, a scheme's
// light text on a fixed light background), the scheme's own pair for the background takes
// the place of both: its text on it, or window text on window for a fixed background.
TControl::TColorPair TControl::Colors() const {
    if (HighContrast()) return {clWindowText, clWindow};
    const TColorPair laidOut{font_.Color(), color_ == clDefault ? DefaultColor() : color_};
    if (!ShowsText() || (!Fixed(laidOut.Text) && !Fixed(laidOut.Back)) ||
        ContrastRatio(ColorToRGB(laidOut.Text), ColorToRGB(laidOut.Back)) >= ReadableContrast)
        return laidOut;
    if (Fixed(laidOut.Back)) return {clWindowText, clWindow};
    return {PartnerText(laidOut.Back), laidOut.Back};
}

TColor TControl::Color() const {
    return Colors().Back;
}

TColor TControl::TextColor() const {
    return Colors().Text;
}

void TControl::SetColor(TColor color) {
    color_ = color;
    ColorChanged();
}

TColor TControl::DefaultColor() const {
    return parent_ ? parent_->Color() : clBtnFace;
}

void TControl::Click() {
    if (OnClick) OnClick(this);
}

void TControl::ApplyLayout(const TLayoutRow& row) {
    TComponent::ApplyLayout(row);
    left_ = row.Left;
    top_ = row.Top;
    width_ = row.Width;
    height_ = row.Height;
    if (row.Caption) caption_ = row.Caption;
    if (row.Font) {
        font_ = TFont(*row.Font);
        ownFont_ = true;
    }
    color_ = row.Color;
    tabOrder_ = row.TabOrder;
    visible_ = row.Visible;
    enabled_ = row.Enabled;
}
