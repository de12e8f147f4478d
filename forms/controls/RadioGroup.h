#pragma once
// A group box of radio buttons, one per item, laid out in columns that fill from top to
// bottom, then left to right. OnClick is raised when ItemIndex changes, by the user or by
// code; setting the index it already has, or clicking the selected button, raises nothing,
// and neither does building the buttons. The group places its buttons itself, from its
// size and its number of columns: they are its own parts, not rows of the form's layout,
// so no layout table could hold their positions.
#include <memory>
#include <string>
#include <vector>

#include "forms/controls/GroupBox.h"
#include "forms/controls/RadioButton.h"

class TRadioGroup : public TGroupBox {
public:
    const wchar_t* ClassName() const override { return L"TRadioGroup"; }
    // Its caption is not its buttons' name: each has its item's.
    bool NamesItsContents() const override { return false; }

    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    const std::vector<std::wstring>& Items() const { return items_; }
    int Columns() const { return columns_; }
    // The button of an item.
    TRadioButton* Button(int index) const;

    void ApplyLayout(const TLayoutRow& row) override;

protected:
    void HandleCreated() override;
    void EnabledChanged() override;

private:
    std::vector<std::wstring> items_;
    std::vector<std::unique_ptr<TRadioButton>> buttons_;
    int columns_ = 1;
    int itemIndex_ = -1;
};
