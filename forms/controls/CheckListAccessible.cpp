/*
 * Answers accessibility queries by reading the check list live, keeping no copy of its items.
 * Child 0 (CHILDID_SELF) is the list itself and child n is list index n - 1, so each query
 * converts on the way in or out.
 */
#include "forms/controls/CheckListAccessible.h"

#include "forms/controls/CheckListBox.h"

namespace {
// Items are numbered from 1, list indices from 0.
int IndexOf(long child) {
    return static_cast<int>(child - 1);
}
} // namespace

TCheckListAccessible::TCheckListAccessible(TCheckListBox& list) : TAccessible(list), list_(list) {}

long TCheckListAccessible::ItemCount() const {
    return list_.Count();
}

std::wstring TCheckListAccessible::Name(long child) const {
    return child == CHILDID_SELF ? GroupCaption() : list_.Item(IndexOf(child));
}

long TCheckListAccessible::Role(long child) const {
    return child == CHILDID_SELF ? ROLE_SYSTEM_LIST : ROLE_SYSTEM_CHECKBUTTON;
}

long TCheckListAccessible::State(long child) const {
    const long own = TAccessible::State(CHILDID_SELF);
    if (child == CHILDID_SELF) return own;
    const int index = IndexOf(child);
    // An item takes over only the list's hidden and disabled states; focus is added below for the
    // highlighted item alone.
    long state = own & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_UNAVAILABLE);
    state |= STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
    if (list_.Checked(index)) state |= STATE_SYSTEM_CHECKED;
    if (index == list_.ItemIndex()) {
        state |= STATE_SYSTEM_SELECTED;
        if (own & STATE_SYSTEM_FOCUSED) state |= STATE_SYSTEM_FOCUSED;
    }
    // An item scrolled out of the list's view.
    RECT item = ItemRect(child), client, seen;
    GetClientRect(list_.Handle(), &client);
    if (!IntersectRect(&seen, &item, &client)) state |= STATE_SYSTEM_OFFSCREEN;
    return state;
}

std::wstring TCheckListAccessible::DefaultAction(long child) const {
    if (child == CHILDID_SELF) return {};
    return list_.Checked(IndexOf(child)) ? L"チェックを外す" : L"チェックする";
}

void TCheckListAccessible::DoDefaultAction(long child) {
    list_.ClickCheck(IndexOf(child));
}

RECT TCheckListAccessible::ItemRect(long child) const {
    RECT r{};
    SendMessageW(list_.Handle(), LB_GETITEMRECT, static_cast<WPARAM>(IndexOf(child)),
                 reinterpret_cast<LPARAM>(&r));
    return r;
}

long TCheckListAccessible::ItemAt(POINT client) const {
    // A miss is -1 and becomes 0, the list itself; index 4 becomes child 5.
    return list_.ItemAt(client) + 1;
}

long TCheckListAccessible::FocusedItem() const {
    return list_.ItemIndex() + 1;
}
