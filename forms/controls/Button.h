/*
 * Holds what a push button needs from its layout, namely its modal result and its default and
 * cancel flags, and answers the form's questions about them.
 */
#pragma once
// A push button. A modal result, when set, becomes the form's before OnClick runs.
#include "forms/core/WinControl.h"

class TButton : public TWinControl {
public:
    TButton() { tabStop_ = true; }
    const wchar_t* ClassName() const override { return L"TButton"; }

    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result) { modalResult_ = result; }
    bool PushButton() const override { return true; }
    bool Default() const override { return default_; }
    bool Cancel() const override { return cancel_; }
    void SetActiveLook(bool active) override;

    void Click() override;
    void ApplyLayout(const TLayoutRow& row) override;

protected:
    TCreateParams CreateParams() const override;
    bool Focusable() const override { return true; }
    bool CNCommand(WORD code) override;

private:
    int modalResult_ = 0;
    // Chooses the style when the window is created; SetActiveLook changes the look afterwards
    // without touching it.
    bool default_ = false;
    bool cancel_ = false;
};
