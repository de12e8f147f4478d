#pragma once
// Static text in the label's own font and colour, on its parent's background; with word
// wrap it breaks into lines to the label's width. It takes no focus and no mouse input.
#include "forms/WinControl.h"

class TLabel : public TWinControl {
public:
    const wchar_t* ClassName() const override { return L"TLabel"; }
    bool WordWrap() const { return wordWrap_; }
    void ApplyLayout(const TLayoutRow& row) override;

protected:
    TCreateParams CreateParams() const override;
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void CaptionChanged() override;

private:
    void Paint(HDC dc);
    bool wordWrap_ = false;
};
