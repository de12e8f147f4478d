#include "forms/core/Control.h"

#include "forms/core/Form.h"
#include "forms/core/Layout.h"
#include "forms/core/WinControl.h"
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

// With high contrast on, the scheme's window and window-text colours take the place of
// every other, fixed or system: only a pair the scheme made for each other is sure to
// contrast.
TColor TControl::Color() const {
    if (HighContrast()) return clWindow;
    return color_ == clDefault ? DefaultColor() : color_;
}

TColor TControl::TextColor() const {
    return HighContrast() ? clWindowText : font_.Color();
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
