#pragma once
// A frame around other controls, painting its own background. With a caption the frame
// starts at half the text height and the caption interrupts its top line.
#include "forms/CustomControl.h"

class TGroupBox : public TCustomControl {
public:
    const wchar_t* ClassName() const override { return L"TGroupBox"; }

protected:
    TCreateParams CreateParams() const override;
    void Paint(HDC dc) override;
    TAccessible* NewAccessible() override;
};
