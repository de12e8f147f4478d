#pragma once
// The accessible object of a self-drawing control that only shows something: a label, a
// group box, a panel, a picture. It has a role, a name when its caption is what it shows,
// and nothing to do.
#include "forms/core/Accessible.h"

class TPlainAccessible : public TAccessible {
public:
    TPlainAccessible(TWinControl& control, long role, bool namedByCaption)
        : TAccessible(control), role_(role), namedByCaption_(namedByCaption) {}

protected:
    std::wstring Name(long child) const override;
    long Role(long) const override { return role_; }

private:
    long role_;
    bool namedByCaption_;
};
