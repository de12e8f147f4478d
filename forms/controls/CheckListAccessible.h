#pragma once
// The accessible object of a check list: a list named by its group box, with one check
// button per item, named by the item's text. An item's default action ticks or clears it as
// a click in its check box does, with the same OnClick.
#include "forms/core/Accessible.h"

class TCheckListBox;

class TCheckListAccessible : public TAccessible {
public:
    explicit TCheckListAccessible(TCheckListBox& list);

protected:
    long ItemCount() const override;
    std::wstring Name(long child) const override;
    long Role(long child) const override;
    long State(long child) const override;
    std::wstring DefaultAction(long child) const override;
    void DoDefaultAction(long child) override;
    RECT ItemRect(long child) const override;
    long ItemAt(POINT client) const override;
    long FocusedItem() const override;

private:
    TCheckListBox& list_;
};
