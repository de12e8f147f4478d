#pragma once
// A picture on the parent's background: at its own size from the top-left corner, or
// stretched to the control; auto-size makes the control the picture's size.
#include <map>
#include <memory>

#include "forms/core/CustomControl.h"
#include "forms/graphics/Picture.h"

class TImage : public TCustomControl {
public:
    const wchar_t* ClassName() const override { return L"TImage"; }
    void ApplyLayout(const TLayoutRow& row) override;
    const TPicture* Picture() const { return picture_.get(); }

protected:
    bool ShowsText() const override { return false; }
    TCreateParams CreateParams() const override;
    void Paint(HDC dc) override;
    bool TransparentToMouse() const override { return true; }

private:
    // The picture drawn for the form's DPI: the one of the layout, or its copy drawn for
    // that scaling, loaded when first shown.
    const TPicture& Shown();

    std::unique_ptr<TPicture> picture_;
    std::map<std::wstring, std::unique_ptr<TPicture>> scaled_;
    std::wstring pictureName_;
    bool stretch_ = false;
    bool transparent_ = false;
};
