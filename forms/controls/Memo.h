#pragma once
// A multi-line text box. Tab moves the focus on unless WantTabs is set; Enter stays in the
// memo. An invisible memo takes no focus.
#include <string>
#include <vector>

#include "forms/core/WinControl.h"

class TMemo : public TWinControl {
public:
    TMemo() { tabStop_ = true; }
    const wchar_t* ClassName() const override { return L"TMemo"; }

    std::vector<std::wstring> Lines() const;
    void SetLines(const std::vector<std::wstring>& lines);
    void Clear() { SetLines({}); }
    void Add(const std::wstring& line);

    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    bool WordWrap() const { return wordWrap_; }
    bool WantTabs() const { return wantTabs_; }
    void SetWantTabs(bool want) { wantTabs_ = want; }

    void ApplyLayout(const TLayoutRow& row) override;

protected:
    TCreateParams CreateParams() const override;
    bool Focusable() const override { return true; }
    TColor DefaultColor() const override { return clWindow; }
    void HandleCreated() override;
    TAccessible* NewAccessible() override;
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    std::wstring Text() const;
    std::vector<std::wstring> lines_; // until the window exists
    bool readOnly_ = false;
    bool wordWrap_ = false;
    bool wantTabs_ = false;
    bool verticalScrollBar_ = false;
    bool border_ = true;
};
