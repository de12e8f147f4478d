/*
 * Builds one radio button per item when the group's window is created, and keeps itemIndex_ in
 * step with the checked button. ApplyLayout has to run first, since the items, columns and
 * starting index are read then. A user's choice travels from the button's Click to SetItemIndex,
 * and a choice made by code from SetItemIndex to the button; either way the group's own Click
 * follows once.
 */
#include "forms/controls/RadioGroup.h"

#include "forms/core/Layout.h"
#include "forms/graphics/DpiScale.h"
#include "forms/graphics/GdiScope.h"
#include "runtime/Exception.h"

void TRadioGroup::ApplyLayout(const TLayoutRow& row) {
    TGroupBox::ApplyLayout(row);
    items_.assign(row.Lines.begin(), row.Lines.end());
    columns_ = row.Columns > 0 ? row.Columns : 1;
    // An index outside the items becomes -1, no choice, where SetItemIndex would throw.
    itemIndex_ =
        row.ItemIndex >= 0 && row.ItemIndex < static_cast<int>(items_.size()) ? row.ItemIndex : -1;
}

TRadioButton* TRadioGroup::Button(int index) const {
    // The buttons exist only once the window does; before that every index throws.
    if (index < 0 || static_cast<size_t>(index) >= buttons_.size()) throw EListError(index);
    return buttons_[static_cast<size_t>(index)].get();
}

void TRadioGroup::HandleCreated() {
    TGroupBox::HandleCreated();
    const int count = static_cast<int>(items_.size());
    if (count == 0) return;
    // The buttons share the space below the caption line, in the layout's 96-DPI units as
    // every other control's bounds: they are scaled with the group.
    TEXTMETRICW metrics{};
    {
        // The font is selected back before the DC is given back.
        const TWindowDC dc(Handle());
        // The font at 96 DPI, so that the line height is in the same units as Width and Height
        // below.
        const TSelectObject selected(dc.Dc(), Font().Handle(BaseDpi));
        GetTextMetricsW(dc.Dc(), &metrics);
    }
    // Rounded up, so that the last column may be short: 7 items in 3 columns take (7 + 2) / 3 = 3
    // rows.
    const int rows = (count + columns_ - 1) / columns_;
    const int buttonWidth = (Width() - 10) / columns_;
    const int area = Height() - metrics.tmHeight - 5;
    const int buttonHeight = area / rows;
    // Half of the pixels left over by the division goes above the first row: an area of 101 in 3
    // rows gives buttons 33 high, leaves 2 and moves them down by 1.
    const int topMargin = metrics.tmHeight + 1 + (area % rows) / 2;

    for (int i = 0; i < count; ++i) {
        auto button = std::make_unique<TRadioButton>();
        TLayoutRow row;
        row.Name = L"";
        row.Kind = L"TRadioButton";
        // Columns fill first: with 3 rows, item 4 stands in column 1, row 1.
        row.Left = (i / rows) * buttonWidth + 8;
        row.Top = (i % rows) * buttonHeight + topMargin;
        row.Width = buttonWidth;
        row.Height = buttonHeight;
        row.Caption = items_[static_cast<size_t>(i)].c_str();
        row.TabOrder = i;
        row.Checked = i == itemIndex_;
        row.Enabled = Enabled();
        button->SetParent(this);
        button->ApplyLayout(row);
        // The index is captured by value, as i changes with the loop.
        button->OnClick = [this, i](TObject*) { SetItemIndex(i); };
        button->CreateHandle();
        buttons_.push_back(std::move(button));
    }
}

void TRadioGroup::SetItemIndex(int index) {
    if (index < -1 || index >= static_cast<int>(items_.size())) throw EListError(index);
    if (index == itemIndex_) return;
    // Stored before a button is touched: checking the button raises its Click, which calls this
    // method again, and the test above must then find the index unchanged.
    itemIndex_ = index;
    if (index >= 0) {
        // Before the window is created there is no button to check; HandleCreated checks the right
        // one from itemIndex_.
        if (static_cast<size_t>(index) < buttons_.size())
            buttons_[static_cast<size_t>(index)]->SetChecked(true); // comes back here: no change
    } else {
        // Clearing a button raises no Click, so nothing comes back here.
        for (auto& button : buttons_)
            button->SetChecked(false);
    }
    Click();
}

void TRadioGroup::EnabledChanged() {
    TGroupBox::EnabledChanged();
    // The buttons look disabled along with their group.
    for (auto& button : buttons_)
        button->SetEnabled(Enabled());
}
