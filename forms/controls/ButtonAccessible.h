#pragma once
// The accessible object of a push button that draws itself: named by its caption,
// unavailable while disabled, pressed by its default action.
#include "forms/core/Accessible.h"

class TButtonAccessible : public TAccessible {
public:
    using TAccessible::TAccessible;

protected:
    std::wstring Name(long child) const override;
    long Role(long) const override { return ROLE_SYSTEM_PUSHBUTTON; }
    std::wstring DefaultAction(long) const override { return L"押す"; }
    void DoDefaultAction(long child) override;
};
