#pragma once
// The accessible object of a text field or memo: its text is its value, and it is named by
// the label that names it (the label's FocusControl), else by the group box around it, else
// by its own text (a field that shows a notice or an instruction).
#include "forms/core/Accessible.h"

class TTextAccessible : public TAccessible {
public:
    using TAccessible::TAccessible;

protected:
    std::wstring Name(long child) const override;
    long Role(long) const override { return ROLE_SYSTEM_TEXT; }
    long State(long child) const override;
    std::wstring Value(long child) const override;
};
