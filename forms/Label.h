#pragma once
// Static text in the label's own font and colour, on its parent's background; with word
// wrap it breaks into lines to the label's width. It takes no focus and no mouse input.
#include <string>

#include "forms/CustomControl.h"

class TLabel : public TCustomControl {
public:
    const wchar_t* ClassName() const override { return L"TLabel"; }
    bool WordWrap() const { return wordWrap_; }
    // The name of the control this label names, or empty.
    const std::wstring& FocusControl() const { return focusControl_; }
    void ApplyLayout(const TLayoutRow& row) override;

protected:
    TCreateParams CreateParams() const override;
    void Paint(HDC dc) override;
    bool TransparentToMouse() const override { return true; }
    TAccessible* NewAccessible() override;

private:
    bool wordWrap_ = false;
    std::wstring focusControl_;
};
