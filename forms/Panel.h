#pragma once
// A plain container with a caption in its middle and up to two bevels, the outer one at
// its edge and the inner one just inside it, one pixel each.
#include "forms/Layout.h"
#include "forms/WinControl.h"

class TPanel : public TWinControl {
public:
    const wchar_t* ClassName() const override { return L"TPanel"; }
    TBevelCut BevelInner() const { return bevelInner_; }
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void ApplyLayout(const TLayoutRow& row) override;

protected:
    TCreateParams CreateParams() const override;
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void CaptionChanged() override;

private:
    void Paint(HDC dc);

    TBevelCut bevelInner_ = TBevelCut::None;
    TBevelCut bevelOuter_ = TBevelCut::None;
};
