#pragma once
// A list of items, each with a tick, drawn by the list itself with the system's check
// boxes; one item at a time is highlighted. With several columns it fills each column from
// top to bottom, then the next one, and scrolls sideways. The columns share the width in
// whole pixels: what shows of the next column at the right edge, less than its check box,
// is left blank and takes no clicks.
//
// OnClick follows every mouse click on an item (a click inside the check-box area toggles
// the tick first) and every move of the highlight from the keyboard: arrows, paging,
// Home and End, and the type-ahead search on the first letters of a name. Space toggles
// the highlighted tick without raising it; nor does anything done from code.
#include <windows.h>

#include <uxtheme.h>

#include <string>
#include <vector>

#include "forms/core/WinControl.h"
#include "forms/graphics/Theme.h"

class TCheckListBox : public TWinControl {
public:
    TCheckListBox() { tabStop_ = true; }
    const wchar_t* ClassName() const override { return L"TCheckListBox"; }

    // Items keep the order added.
    int Count() const { return static_cast<int>(items_.size()); }
    // Holds the repainting while the list is filled (each item added would repaint the
    // scroll bar at once); nests.
    void BeginUpdate();
    void EndUpdate();
    int Add(const std::wstring& text);
    void Clear();
    const std::wstring& Item(int index) const;
    bool Checked(int index) const;
    void SetChecked(int index, bool checked);
    // The highlighted item, or -1.
    int ItemIndex() const;
    void SetItemIndex(int index);
    // Ticks or clears the item as a click in its check box does, with the same OnClick.
    void ClickCheck(int index);
    // The item whose check box or name lies under a client point, or -1.
    int ItemAt(POINT point) const;

    int Columns() const { return columns_; }
    int ItemHeight() const { return itemHeight_; }
    // Width of the check-box area at the left of each item, at 96 DPI.
    static constexpr int CheckWidth = 16;

    void ApplyLayout(const TLayoutRow& row) override;

protected:
    TCreateParams CreateParams() const override;
    bool Focusable() const override { return true; }
    TColor DefaultColor() const override { return clWindow; }
    void HandleCreated() override;
    void DpiChanged() override;
    bool CNMeasureItem(MEASUREITEMSTRUCT& item) override;
    bool CNDrawItem(DRAWITEMSTRUCT& item) override;
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    TAccessible* NewAccessible() override;

private:
    struct TItem {
        std::wstring text;
        bool checked;
    };
    // The offset of index in items_; an index outside the list raises the list-index error.
    size_t Offset(int index) const;
    // Tells a screen reader which item has the focus, while the list has it.
    void AnnounceFocus();
    // Whether the item's check box lies wholly inside the client area.
    bool Shown(const RECT& item) const;
    void InvalidateItem(int index);
    void SetColumnWidth();
    // The item height and the check-box area's width at the form's DPI.
    int ScaledItemHeight() const;
    int ScaledCheckWidth() const;
    // The check box's side as the theme draws it at the DPI, but no more than the row and
    // the check-box area hold: a theme's box can be a pixel taller than a scaled row.
    int CheckBoxSide(HDC dc, int rowHeight) const;
    void DrawCheck(HDC dc, const RECT& box, bool checked, bool enabled);
    void MouseDown(POINT point);
    bool KeyDown(WPARAM key, LPARAM flags);
    void TypeAhead(wchar_t ch);
    int FindPrefix(const std::wstring& prefix, int from) const;

    std::vector<TItem> items_;
    int columns_ = 1;
    int itemHeight_ = 13;
    bool border_ = true;
    TTheme theme_{L"BUTTON"};
    std::wstring typed_;
    LONG lastTypedAt_ = 0;
    int updating_ = 0;
};

// Holds a list's repainting for a scope.
class TListUpdate {
public:
    explicit TListUpdate(TCheckListBox& list) : list_(list) { list_.BeginUpdate(); }
    ~TListUpdate() { list_.EndUpdate(); }
    TListUpdate(const TListUpdate&) = delete;
    TListUpdate& operator=(const TListUpdate&) = delete;

private:
    TCheckListBox& list_;
};
