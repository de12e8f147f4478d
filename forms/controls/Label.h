#pragma once
// Static text in the label's own font and colour, on its parent's background; with word
// wrap it breaks into lines to the label's width. It takes no focus and no mouse input.
// Scaled to another DPI than 96, a label grows down (and, without word wrap, to the right)
// where the text in the font of that DPI would be cut: fonts do not scale in proportion.
#include <string>
#include <vector>

#include "forms/core/CustomControl.h"

class TLabel : public TCustomControl {
public:
    const wchar_t* ClassName() const override { return L"TLabel"; }
    bool WordWrap() const { return wordWrap_; }
    // The name of the control this label names, or empty.
    const std::wstring& FocusControl() const { return focusControl_; }
    void ApplyLayout(const TLayoutRow& row) override;

protected:
    TCreateParams CreateParams() const override;
    RECT WindowBounds() const override;
    void Paint(HDC dc) override;
    bool TransparentToMouse() const override { return true; }
    TAccessible* NewAccessible() override;

private:
    // The caption broken into the lines drawn in a client area of that width, with the
    // height of a line and the width of the widest.
    struct TLines {
        std::vector<std::wstring> Text;
        int Height = 0;
        int Widest = 0;
    };
    TLines Lines(int width) const;

    bool wordWrap_ = false;
    std::wstring focusControl_;
};
