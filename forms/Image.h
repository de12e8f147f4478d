#pragma once
// A picture on the parent's background: at its own size from the top-left corner, or
// stretched to the control; auto-size makes the control the picture's size.
#include <memory>

#include "forms/CustomControl.h"
#include "forms/Picture.h"

class TImage : public TCustomControl {
public:
    const wchar_t* ClassName() const override { return L"TImage"; }
    void ApplyLayout(const TLayoutRow& row) override;
    const TPicture* Picture() const { return picture_.get(); }

protected:
    TCreateParams CreateParams() const override;
    void Paint(HDC dc) override;
    bool TransparentToMouse() const override { return true; }

private:
    std::unique_ptr<TPicture> picture_;
    bool stretch_ = false;
    bool transparent_ = false;
};
