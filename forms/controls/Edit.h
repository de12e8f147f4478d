#pragma once
// A single-line text field: an optional length limit, read-only or not, with or without
// its sunken border. Its text is the window's text, as typed.
#include <string>

#include "forms/core/WinControl.h"

class TEdit : public TWinControl {
public:
    TEdit() { tabStop_ = true; }
    const wchar_t* ClassName() const override { return L"TEdit"; }

    std::wstring Text() const;
    void SetText(const std::wstring& text) { SetCaption(text); }
    // At most this many characters can be typed or pasted; 0: no limit.
    int MaxLength() const { return maxLength_; }
    bool ReadOnly() const { return readOnly_; }

    void ApplyLayout(const TLayoutRow& row) override;

protected:
    TCreateParams CreateParams() const override;
    bool Focusable() const override { return true; }
    TColor DefaultColor() const override { return clWindow; }
    void HandleCreated() override;
    TAccessible* NewAccessible() override;

private:
    int maxLength_ = 0;
    bool readOnly_ = false;
    bool border_ = true;
};
