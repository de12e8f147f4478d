/*
 * Keeps the texts and ticks in items_ and mirrors the texts into a Windows list box, which
 * supplies the scrolling, the highlight and the item rectangles. Both sides must hold the same
 * items in the same order, because an item's index is used for both. WndProc takes over mouse
 * clicks and typed characters and passes navigation keys to the list box. User actions end in
 * Click where the highlight moves or an item is clicked, while SetChecked and SetItemIndex only
 * update the state and tell accessibility clients.
 */
#include "forms/controls/CheckListBox.h"

#include <vssym32.h>
#include <windowsx.h>

#include <algorithm>

#include "forms/controls/CheckListAccessible.h"
#include "forms/core/Layout.h"
#include "forms/graphics/Color.h"
#include "forms/graphics/DpiScale.h"
#include "forms/graphics/GdiScope.h"
#include "runtime/Exception.h"

namespace {
// Letters typed within this time of each other form one search prefix.
constexpr LONG TypeAheadPause = 1000;
// Side of the box at 96 DPI where the theme gives no size.
constexpr int CheckBoxSize = 13;
} // namespace

void TCheckListBox::ApplyLayout(const TLayoutRow& row) {
    TWinControl::ApplyLayout(row);
    columns_ = row.Columns > 0 ? row.Columns : 1;
    // Without a height in the layout the present one stays, 13 unless set before.
    if (row.ItemHeight > 0) itemHeight_ = row.ItemHeight;
    border_ = !row.Borderless;
    items_.clear();
    for (const wchar_t* text : row.Lines)
        items_.push_back({text, false});
}

TWinControl::TCreateParams TCheckListBox::CreateParams() const {
    // The list's height is the layout's; the list never shrinks it to whole rows itself,
    // so the rows stay put when the sideways scroll bar comes and goes.
    DWORD style = WS_CHILD | WS_TABSTOP | WS_CLIPSIBLINGS | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
                  LBS_NOINTEGRALHEIGHT;
    style |= columns_ > 1 ? LBS_MULTICOLUMN | WS_HSCROLL : WS_VSCROLL;
    return {L"LISTBOX", style, border_ ? static_cast<DWORD>(WS_EX_CLIENTEDGE) : 0, true};
}

void TCheckListBox::HandleCreated() {
    theme_.Open(Handle(), Dpi());
    SendMessageW(Handle(), LB_SETITEMHEIGHT, 0, ScaledItemHeight());
    SetColumnWidth();
    // Items added before the window existed are only in items_. The style has no sorting, so
    // adding them in order gives each the same index in the list box.
    for (const TItem& item : items_)
        SendMessageW(Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.text.c_str()));
}

void TCheckListBox::DpiChanged() {
    theme_.Open(Handle(), Dpi());
    SendMessageW(Handle(), LB_SETITEMHEIGHT, 0, ScaledItemHeight());
    SetColumnWidth();
}

int TCheckListBox::ScaledItemHeight() const {
    return ScaleItemHeight(itemHeight_, Height(), Dpi());
}

int TCheckListBox::ScaledCheckWidth() const {
    return ScaleEdge(CheckWidth, Dpi());
}

// The smallest of the theme's size, the row height and the check-box area less a one-pixel margin
// wins. With an area of 16 and a margin of 1, a 13-pixel box stays 13 in a row of 17 but shrinks
// to 11 in a row of 11. The lower bound of 1 keeps the side positive in a row without height.
int TCheckListBox::CheckBoxSide(HDC dc, int rowHeight) const {
    SIZE size{};
    const int side =
        theme_.Handle() && !HighContrast() &&
                SUCCEEDED(GetThemePartSize(theme_.Handle(), dc, BP_CHECKBOX, CBS_UNCHECKEDNORMAL,
                                           nullptr, TS_DRAW, &size)) &&
                size.cy > 0
            ? size.cy
            : ScaleEdge(CheckBoxSize, Dpi());
    return std::max(1, std::min({side, rowHeight, ScaledCheckWidth() - ScaleEdge(1, Dpi())}));
}

// The division drops the remainder: a client 200 wide with 3 columns gives columns of 66, and the
// 2 pixels left over show the edge of a fourth. Shown keeps that strip blank.
void TCheckListBox::SetColumnWidth() {
    if (!Handle() || columns_ <= 1) return;
    RECT client;
    GetClientRect(Handle(), &client);
    // A list box divides by its column width, also when it has shrunk to nothing.
    SendMessageW(Handle(), LB_SETCOLUMNWIDTH, std::max<LONG>(client.right / columns_, 1), 0);
}

size_t TCheckListBox::Offset(int index) const {
    // Checked before the cast, which would turn a negative index into a huge offset.
    if (index < 0 || index >= Count()) throw EListError(index);
    return static_cast<size_t>(index);
}

void TCheckListBox::BeginUpdate() {
    // Only the outermost call switches repainting off, and the EndUpdate that brings the count
    // back to 0 switches it on and repaints everything, so calls must come in pairs.
    if (updating_++ == 0 && Handle()) SendMessageW(Handle(), WM_SETREDRAW, FALSE, 0);
}

void TCheckListBox::EndUpdate() {
    if (--updating_ == 0 && Handle()) {
        SendMessageW(Handle(), WM_SETREDRAW, TRUE, 0);
        InvalidateRect(Handle(), nullptr, TRUE);
    }
}

int TCheckListBox::Add(const std::wstring& text) {
    // Stored before the list box hears of it, since CNDrawItem leaves any item at or beyond
    // Count() blank.
    items_.push_back({text, false});
    if (Handle()) SendMessageW(Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    return Count() - 1;
}

void TCheckListBox::Clear() {
    items_.clear();
    if (Handle()) SendMessageW(Handle(), LB_RESETCONTENT, 0, 0);
}

const std::wstring& TCheckListBox::Item(int index) const {
    return items_[Offset(index)].text;
}

bool TCheckListBox::Checked(int index) const {
    return items_[Offset(index)].checked;
}

void TCheckListBox::SetChecked(int index, bool checked) {
    TItem& item = items_[Offset(index)];
    // Setting the same value again causes neither a repaint nor an event.
    if (item.checked == checked) return;
    item.checked = checked;
    InvalidateItem(index);
    if (Handle()) NotifyWinEvent(EVENT_OBJECT_STATECHANGE, Handle(), OBJID_CLIENT, index + 1);
}

int TCheckListBox::ItemIndex() const {
    if (!Handle()) return -1;
    const auto index = SendMessageW(Handle(), LB_GETCURSEL, 0, 0);
    return index == LB_ERR ? -1 : static_cast<int>(index);
}

void TCheckListBox::SetItemIndex(int index) {
    // Called for its range check alone. A negative index skips it and removes the highlight.
    if (index >= 0) Offset(index);
    if (!Handle()) return;
    SendMessageW(Handle(), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    AnnounceFocus();
}

void TCheckListBox::ClickCheck(int index) {
    // The highlight and the tick change before Click, so that a handler reads the new state.
    SetItemIndex(index);
    SetChecked(index, !Checked(index));
    Click();
}

void TCheckListBox::AnnounceFocus() {
    if (const int index = ItemIndex(); index >= 0 && Focused())
        NotifyWinEvent(EVENT_OBJECT_FOCUS, Handle(), OBJID_CLIENT, index + 1);
}

TAccessible* TCheckListBox::NewAccessible() {
    return new TCheckListAccessible(*this);
}

void TCheckListBox::InvalidateItem(int index) {
    RECT r;
    if (Handle() &&
        SendMessageW(Handle(), LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r)) != LB_ERR)
        InvalidateRect(Handle(), &r, FALSE);
}

int TCheckListBox::ItemAt(POINT point) const {
    RECT client;
    GetClientRect(Handle(), &client);
    if (!PtInRect(&client, point)) return -1;
    // The list box answers with the nearest item even for a point in blank space, so the item's
    // own rectangle is tested below.
    const auto hit = SendMessageW(Handle(), LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y));
    if (HIWORD(hit) != 0) return -1; // outside every item
    const int index = LOWORD(hit);
    RECT r;
    if (index >= Count() ||
        SendMessageW(Handle(), LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r)) == LB_ERR ||
        !PtInRect(&r, point) || !Shown(r))
        return -1;
    return index;
}

bool TCheckListBox::Shown(const RECT& item) const {
    RECT client;
    GetClientRect(Handle(), &client);
    // With a client 200 wide and a check-box area of 16, an item starting at 198 would need 214
    // and does not count; one starting at 132 does.
    return item.left + ScaledCheckWidth() <= client.right;
}

bool TCheckListBox::CNMeasureItem(MEASUREITEMSTRUCT& item) {
    item.itemHeight = static_cast<UINT>(ScaledItemHeight());
    return true;
}

void TCheckListBox::DrawCheck(HDC dc, const RECT& box, bool checked, bool enabled) {
    // With high contrast on, the classic box in the scheme's colours, as for the glyph buttons.
    if (theme_.Handle() && !HighContrast()) {
        const int state = checked ? (enabled ? CBS_CHECKEDNORMAL : CBS_CHECKEDDISABLED)
                                  : (enabled ? CBS_UNCHECKEDNORMAL : CBS_UNCHECKEDDISABLED);
        DrawThemeBackground(theme_.Handle(), dc, BP_CHECKBOX, state, &box, nullptr);
        return;
    }
    RECT r = box;
    UINT state = DFCS_BUTTONCHECK | DFCS_FLAT;
    if (checked) state |= DFCS_CHECKED;
    if (!enabled) state |= DFCS_INACTIVE;
    DrawFrameControl(dc, &r, DFC_BUTTON, state);
}

bool TCheckListBox::CNDrawItem(DRAWITEMSTRUCT& item) {
    // The list box sends an item ID of -1 when it is empty but has to show the focus.
    if (item.itemID == static_cast<UINT>(-1) || static_cast<int>(item.itemID) >= Count() ||
        !Shown(item.rcItem)) {
        FillRect(item.hDC, &item.rcItem, ColorBrush(Color()));
        return true;
    }
    const TItem& entry = items_[item.itemID];
    const bool enabled = !(item.itemState & ODS_DISABLED);
    const bool highlighted = (item.itemState & ODS_SELECTED) != 0;

    RECT check = item.rcItem;
    check.right = check.left + ScaledCheckWidth();
    FillRect(item.hDC, &check, ColorBrush(Color()));
    const int side = CheckBoxSide(item.hDC, item.rcItem.bottom - item.rcItem.top);
    // Centred in the row's height: a box of 13 in a row of 17 starts 2 pixels down.
    RECT box{check.left + ScaleEdge(1, Dpi()),
             check.top + (item.rcItem.bottom - item.rcItem.top - side) / 2, 0, 0};
    box.right = box.left + side;
    box.bottom = box.top + side;
    DrawCheck(item.hDC, box, entry.checked, enabled);

    // The highlight and the focus rectangle cover the text part only; the check-box area keeps the
    // list's colour.
    RECT text = item.rcItem;
    text.left = check.right;
    FillRect(item.hDC, &text,
             highlighted ? GetSysColorBrush(COLOR_HIGHLIGHT) : ColorBrush(Color()));
    const TSelectObject selected(item.hDC, FontHandle());
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, !enabled      ? GetSysColor(COLOR_GRAYTEXT)
                           : highlighted ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                         : ColorToRGB(TextColor()));
    RECT label = text;
    label.left += ScaleEdge(2, Dpi());
    DrawTextW(item.hDC, entry.text.c_str(), static_cast<int>(entry.text.size()), &label,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (item.itemState & ODS_FOCUS) DrawFocusRect(item.hDC, &text);
    return true;
}

void TCheckListBox::MouseDown(POINT point) {
    SetFocus();
    const int index = ItemAt(point);
    if (index < 0) return;
    RECT r;
    SendMessageW(Handle(), LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
    // Measured from the item's left edge, not the client's, so that it holds in every column. A
    // click further right moves the highlight and leaves the tick alone.
    if (point.x < r.left + ScaledCheckWidth()) {
        ClickCheck(index);
        return;
    }
    SetItemIndex(index);
    Click();
}

bool TCheckListBox::KeyDown(WPARAM key, LPARAM flags) {
    switch (key) {
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END: {
        const int before = ItemIndex();
        // The list box moves the highlight itself, and comparing before and after shows whether it
        // did. An arrow key at the end of the list thus raises no click.
        DefaultHandler(WM_KEYDOWN, key, flags);
        if (ItemIndex() == before) return true;
        AnnounceFocus();
        Click();
        return true;
    }
    case VK_SPACE:
        return true; // the tick toggles on the character, once per repeat
    }
    return false;
}

// Searches each item once, starting at from and wrapping round: with 5 items and from 4 the order
// is 4, 0, 1, 2, 3. A from equal to the count wraps to 0, but it must not be negative. An empty
// list skips the loop and so the division by zero.
int TCheckListBox::FindPrefix(const std::wstring& prefix, int from) const {
    const int n = Count();
    for (int step = 0; step < n; ++step) {
        const int i = (from + step) % n;
        const std::wstring& text = items_[static_cast<size_t>(i)].text;
        // Only as many characters as the prefix has are compared, ignoring case and full or half
        // width.
        if (text.size() >= prefix.size() &&
            CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE | NORM_IGNOREWIDTH, text.c_str(),
                           static_cast<int>(prefix.size()), prefix.c_str(),
                           static_cast<int>(prefix.size())) == CSTR_EQUAL)
            return i;
    }
    return -1;
}

void TCheckListBox::TypeAhead(wchar_t ch) {
    const LONG now = GetMessageTime();
    if (now - lastTypedAt_ > TypeAheadPause) typed_.clear();
    lastTypedAt_ = now;
    typed_ += ch;
    if (Count() == 0) return;
    const int current = ItemIndex();
    // A first letter searches on from the next item, so that repeating it steps through
    // the names with that letter; a longer prefix may stay on the current item.
    int found = FindPrefix(typed_, typed_.size() == 1 ? current + 1 : (current < 0 ? 0 : current));
    // Typing "aa" where no name begins so falls back to "a" from the next item, so quick repeats
    // of one letter still step on.
    if (found < 0 && typed_.find_first_not_of(typed_[0]) == std::wstring::npos)
        found = FindPrefix(typed_.substr(0, 1), current + 1);
    if (found < 0 || found == current) return;
    SetItemIndex(found);
    Click();
}

LRESULT TCheckListBox::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // The list's own mouse handling (capture, drag-highlighting) is left out, so the
        // highlight moves only with a click event.
        MouseDown({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_KEYDOWN:
        if (KeyDown(wParam, lParam)) return 0;
        break;
    case WM_CHAR:
        if (wParam == L' ') {
            // With nothing highlighted the space is swallowed without effect.
            if (const int index = ItemIndex(); index >= 0) SetChecked(index, !Checked(index));
            return 0;
        }
        // Control characters, which lie below the space, go on to the inherited handling.
        if (wParam > L' ') {
            TypeAhead(static_cast<wchar_t>(wParam));
            return 0;
        }
        break;
    case WM_SIZE: {
        const LRESULT result = TWinControl::WndProc(msg, wParam, lParam);
        // The column width is a share of the client width and has to follow each resize.
        SetColumnWidth();
        return result;
    }
    case WM_THEMECHANGED:
        theme_.Changed();
        break;
    case WM_SETFOCUS: {
        const LRESULT result = TWinControl::WndProc(msg, wParam, lParam);
        // Focus on the window alone does not say which item is current, so the highlighted one is
        // announced as well.
        AnnounceFocus();
        return result;
    }
    }
    return TWinControl::WndProc(msg, wParam, lParam);
}
