#pragma once
// A picture on the parent's background: at its own size from the top-left corner, or
// stretched to the control; auto-size makes the control the picture's size.
#include <memory>

#include "forms/Picture.h"
#include "forms/WinControl.h"

class TImage : public TWinControl {
public:
    const wchar_t* ClassName() const override { return L"TImage"; }
    void ApplyLayout(const TLayoutRow& row) override;
    const TPicture* Picture() const { return picture_.get(); }

protected:
    TCreateParams CreateParams() const override;
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint(HDC dc);
    std::unique_ptr<TPicture> picture_;
    bool stretch_ = false;
    bool transparent_ = false;
};
