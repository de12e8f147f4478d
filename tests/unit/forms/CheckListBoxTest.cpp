// The check list box: its columns, and which mouse clicks and keys tick, highlight and
// raise the click event.
#include <gtest/gtest.h>

#include <windowsx.h>

#include "forms/controls/CheckListBox.h"
#include "forms/core/Application.h"
#include "forms/core/Form.h"
#include "runtime/Exception.h"
#include "tests/support/Raised.h"
#include "tests/unit/forms/Drawing.h"
#include "tests/unit/forms/ListForm.h"

namespace {
using Clicks = std::vector<std::pair<int, bool>>;

// Each test gets its own application and a form already on screen, so ticks, highlight and
// recorded clicks start empty every time.
class CheckListBoxTest : public testing::Test {
protected:
    // The form must be shown and its pending messages handled first: the tests read item
    // rectangles, pixels and the focus, which need a laid-out, visible window.
    void SetUp() override {
        app.Initialize();
        app.CreateForm(form);
        form->Show();
        app.ProcessMessages();
    }
    // Numbering restarts at 0 on every call, so a second Fill appends items whose names repeat
    // earlier ones.
    void Fill(int count) {
        for (int i = 0; i < count; ++i)
            form->List->Add(L"item" + std::to_wstring(i));
    }
    // The rectangle is in the list's client coordinates and moves with scrolling, so read it again
    // after every scroll.
    RECT ItemRect(int index) const {
        RECT r{};
        SendMessageW(form->List->Handle(), LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
        return r;
    }
    // Sent straight to the window, so both messages have been handled on return. The coordinates
    // are the list's client ones, as ItemRect gives them.
    void Press(int x, int y) {
        SendMessageW(form->List->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        SendMessageW(form->List->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }
    // Posted and then pumped, so the key passes through the application's message loop as a typed
    // one does, instead of reaching the window procedure directly.
    void Key(UINT key) {
        PostMessageW(form->List->Handle(), WM_KEYDOWN, key, 1);
        app.ProcessMessages();
    }
    void Char(wchar_t ch) {
        PostMessageW(form->List->Handle(), WM_CHAR, ch, 1);
        app.ProcessMessages();
    }

    TApplication app;
    TListForm* form = nullptr;
};
} // namespace

TEST_F(CheckListBoxTest, ThreeColumnsOfEightRowsFilledTopToBottom) {
    Fill(24);
    const auto style = GetWindowLongPtrW(form->List->Handle(), GWL_STYLE);
    EXPECT_TRUE(style & LBS_MULTICOLUMN);
    EXPECT_TRUE(style & LBS_OWNERDRAWFIXED);
    EXPECT_FALSE(style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL | LBS_SORT | WS_BORDER));
    EXPECT_FALSE(GetWindowLongPtrW(form->List->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    // The eight rows of 13 pixels take 104, and 317 / 3 is 105 in whole numbers. So item 7 ends
    // the first column, item 8 heads the second at 105, and item 23 ends the third, which starts
    // at 210.
    const RECT first = ItemRect(0), eighth = ItemRect(7), ninth = ItemRect(8), last = ItemRect(23);
    EXPECT_EQ(first.bottom - first.top, 13);
    EXPECT_EQ(first.right - first.left, 317 / 3);
    EXPECT_EQ(eighth.left, 0);
    EXPECT_EQ(eighth.top, 7 * 13);
    EXPECT_EQ(ninth.left, 317 / 3);
    EXPECT_EQ(ninth.top, 0);
    EXPECT_EQ(last.left, 2 * (317 / 3));
    // Items keep the order added.
    EXPECT_EQ(form->List->Item(23), L"item23");
    // More than fit: the list scrolls sideways.
    Fill(20);
    EXPECT_TRUE(GetWindowLongPtrW(form->List->Handle(), GWL_STYLE) & WS_HSCROLL);
    SendMessageW(form->List->Handle(), WM_HSCROLL, SB_LINEDOWN, 0);
    // One step scrolls a whole column: item 0, 105 pixels wide, then ends at or left of the client
    // edge.
    EXPECT_LT(ItemRect(0).right, 1);
}

TEST_F(CheckListBoxTest, AClickInTheCheckBoxTogglesFirstAClickOnTheNameOnlyHighlights) {
    Fill(10);
    // Ten items fit without a scroll bar, so a column holds eight and item 9 is the second row of
    // the second column.
    const RECT r = ItemRect(9); // second column
    Press(r.left + 5, r.top + 6);
    Press(r.left + TCheckListBox::CheckWidth + 20, r.top + 6);
    Press(r.left + 5, r.top + 6);
    const RECT other = ItemRect(2);
    Press(other.left + 30, other.top + 6);
    // Each pair is the item and its tick when the event ran. The box ticks 9, the name reports 9
    // still ticked, the box unticks it, and the name of 2 reports it unticked.
    EXPECT_EQ(form->clicks, (Clicks{{9, true}, {9, true}, {9, false}, {2, false}}));
    // Below the last item of the last column: no item, no click.
    Press(ItemRect(9).left + 30, ItemRect(9).bottom + 20);
    EXPECT_EQ(form->clicks.size(), 4u);
    EXPECT_EQ(form->List->ItemIndex(), 2);
    EXPECT_EQ(GetFocus(), form->List->Handle());
}

TEST_F(CheckListBoxTest, WhatShowsOfTheNextColumnAtTheRightEdgeIsBlankAndTakesNoClick) {
    Fill(30); // six rows beside the scroll bar: a fourth column from item 18
    const HWND list = form->List->Handle();
    RECT client;
    GetClientRect(list, &client);
    const RECT fourth = ItemRect(18);
    ASSERT_LT(fourth.left, client.right); // 317 / 3 leaves two pixels of it
    // Spans the full client height, so the blank is checked beside all the rows and not only
    // beside item 18.
    const RECT sliver{fourth.left, 0, client.right, client.bottom};
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    const auto drawn = [&](COLORREF c) { return c != window; };
    EXPECT_EQ(Drawing(list).Count(sliver, drawn), 0);
    // The last pixel column of the client area, level with item 18: a plain hit test would find
    // that item here.
    Press(client.right - 1, fourth.top + 6);
    EXPECT_TRUE(form->clicks.empty());
    EXPECT_FALSE(form->List->Checked(18));

    // A column on, the item shows and ticks.
    SendMessageW(list, WM_HSCROLL, SB_LINEDOWN, 0);
    const RECT shown = ItemRect(18);
    EXPECT_GT(Drawing(list).Count(
                  RECT{shown.left, shown.top, shown.left + TCheckListBox::CheckWidth, shown.bottom},
                  drawn),
              0);
    Press(shown.left + 5, shown.top + 6);
    EXPECT_EQ(form->clicks, (Clicks{{18, true}}));
}

TEST_F(CheckListBoxTest, KeyboardMovesRaiseTheClickAndSpaceTogglesSilently) {
    Fill(30);
    form->List->SetItemIndex(0);
    Key(VK_DOWN);
    Key(VK_RIGHT); // a column on
    Key(VK_END);
    Key(VK_END); // stays: nothing
    Key(VK_HOME);
    Key(VK_NEXT);
    // Six keys, five clicks: the highlight goes from 0 to 1, 7, 29, stays at 29 for the second
    // End, then goes to 0 and on by a page. A key that leaves the highlight where it is raises
    // nothing.
    EXPECT_EQ(form->clicks.size(), 5u);
    EXPECT_EQ(form->clicks[1].first, 1 + 6); // six rows beside the scroll bar
    EXPECT_EQ(form->clicks[2].first, 29);
    EXPECT_EQ(form->clicks[3].first, 0);
    // The size of a page is left open; only the move forward is required.
    EXPECT_GT(form->clicks[4].first, 0);
    form->clicks.clear();

    form->List->SetItemIndex(4);
    // Three spaces in all leave the item ticked, unticked and ticked again, with no click event
    // for any of them.
    Char(L' ');
    EXPECT_TRUE(form->List->Checked(4));
    Char(L' ');
    Char(L' ');
    EXPECT_TRUE(form->List->Checked(4));
    EXPECT_TRUE(form->clicks.empty());
}

TEST_F(CheckListBoxTest, TypeAheadFindsTheFirstLetters) {
    for (const wchar_t* name : {L"Kita", L"Naka", L"Nishi", L"Minami", L"Nagano", L"Higashi"})
        form->List->Add(name);
    Char(L'n');
    Char(L'a');
    Char(L'g');
    EXPECT_EQ(form->List->ItemIndex(), 4);
    // The letter "a" makes the search "na", which Naka still matches: the highlight stays, so
    // there is no click between the two.
    EXPECT_EQ(form->clicks, (Clicks{{1, false}, {4, false}})); // "n" found Naka, "nag" Nagano
    form->clicks.clear();
    Sleep(1100); // the user's pause of over a second, under test: it starts a new search
    PostMessageW(form->List->Handle(), WM_CHAR, L'm', 1);
    app.ProcessMessages();
    // Minami is found by "m" alone. Had the earlier letters been kept, the search would be "nagm",
    // which no name starts with.
    EXPECT_EQ(form->List->ItemIndex(), 3);
    EXPECT_EQ(form->clicks.size(), 1u);
}

TEST_F(CheckListBoxTest, ChangesFromCodeRaiseNothing) {
    Fill(5);
    form->List->SetChecked(1, true);
    form->List->SetItemIndex(3);
    form->List->Clear();
    Fill(3);
    EXPECT_TRUE(form->clicks.empty());
    EXPECT_FALSE(form->List->Checked(1)); // a new item starts unticked
    // Three items make 0 to 2 the valid indexes, so 3 is the first one past the end, and the
    // message names the index asked for.
    const auto e = Raised<EListError>([&] { form->List->Checked(3); });
    ASSERT_TRUE(e) << "no error beyond the last item";
    EXPECT_EQ(e->Message(), L"リストのインデックスが範囲を超えています (3)");
}
