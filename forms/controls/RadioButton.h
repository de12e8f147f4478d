#pragma once
// A radio button. The radio buttons of one parent form one exclusive group: selecting one,
// by the mouse, the arrow keys or code, deselects the others and raises its OnClick once.
// Deselecting, and selecting the one already selected, raise nothing. Only the selected
// button is a tab stop, so Tab lands on the group's choice.
#include "forms/core/WinControl.h"

class TRadioButton : public TWinControl {
public:
    const wchar_t* ClassName() const override { return L"TRadioButton"; }

    bool Checked() const { return checked_; }
    void SetChecked(bool checked);

    void ApplyLayout(const TLayoutRow& row) override;

protected:
    TCreateParams CreateParams() const override;
    bool Focusable() const override { return true; }
    void HandleCreated() override;
    bool CNCommand(WORD code) override;
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    // Arrow keys move the focus, and the choice, to the neighbouring button of the group.
    void MoveInGroup(bool forward);
    void ShowChecked();

    bool checked_ = false;
};
