#pragma once
// A push button. A modal result, when set, becomes the form's before OnClick runs.
#include "forms/WinControl.h"

class TButton : public TWinControl {
public:
    TButton() { tabStop_ = true; }
    const wchar_t* ClassName() const override { return L"TButton"; }

    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result) { modalResult_ = result; }
    bool Default() const { return default_; }
    bool Cancel() const { return cancel_; }

    void Click() override;
    void ApplyLayout(const TLayoutRow& row) override;
    // The thick frame of the button that Enter presses.
    void SetActiveLook(bool active);

protected:
    TCreateParams CreateParams() const override;
    bool Focusable() const override { return true; }
    bool CNCommand(WORD code) override;

private:
    int modalResult_ = 0;
    bool default_ = false;
    bool cancel_ = false;
};
