#pragma once
// A plain container with a caption in its middle and up to two bevels, the outer one at
// its edge and the inner one just inside it, one pixel each.
#include "forms/core/CustomControl.h"
#include "forms/core/Layout.h"

class TPanel : public TCustomControl {
public:
    const wchar_t* ClassName() const override { return L"TPanel"; }
    TBevelCut BevelInner() const { return bevelInner_; }
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void ApplyLayout(const TLayoutRow& row) override;

protected:
    TCreateParams CreateParams() const override;
    void Paint(HDC dc) override;
    TAccessible* NewAccessible() override;

private:
    TBevelCut bevelInner_ = TBevelCut::None;
    TBevelCut bevelOuter_ = TBevelCut::None;
};
