#pragma once
// A frame around other controls, painting its own background. With a caption the frame
// starts at half the text height and the caption interrupts its top line.
#include "forms/core/CustomControl.h"

class TGroupBox : public TCustomControl {
public:
    const wchar_t* ClassName() const override { return L"TGroupBox"; }
    bool NamesItsContents() const override { return true; }

protected:
    TCreateParams CreateParams() const override;
    void Paint(HDC dc) override;
    TAccessible* NewAccessible() override;
};
