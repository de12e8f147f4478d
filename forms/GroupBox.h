#pragma once
// A frame around other controls, painting its own background. With a caption the frame
// starts at half the text height and the caption interrupts its top line.
#include "forms/WinControl.h"

class TGroupBox : public TWinControl {
public:
    const wchar_t* ClassName() const override { return L"TGroupBox"; }

protected:
    TCreateParams CreateParams() const override;
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void CaptionChanged() override;

private:
    void Paint(HDC dc);
};
