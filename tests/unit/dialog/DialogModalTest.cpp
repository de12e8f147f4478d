// The dialog shown modally: how it closes and with which result, the keys that close it
// or do not, the name field, and a later showing that starts from scratch.
#include <gtest/gtest.h>

#include "catalogue/CityCalc.h"
#include "tests/unit/dialog/DialogFixture.h"

using namespace CityCalc;
using Names = std::vector<std::wstring>;
using Items = std::vector<int>;

namespace {
// Posted rather than sent, so the click waits in the queue until OnShown has returned and
// ShowModal's own loop picks it up; a sent click would run its handler inside the activation.
void PostClick(TWinControl* control) {
    PostMessageW(control->Handle(), BM_CLICK, 0, 0);
}

// The message has to pass through the loop, since a key sent straight to the control would skip
// the dialog's handling of keys such as Esc. The 1 is the repeat count.
void PostKey(HWND target, UINT key) {
    PostMessageW(target, WM_KEYDOWN, key, 1);
}

// A mouse click on an item of the list, as the message loop will find it.
void PostItemClick(const TCheckListBox& list, int index, bool onCheckBox) {
    // The rectangle is measured now, while the click is handled later: if clicks queued earlier
    // change the list, the position still comes from the old contents.
    RECT r{};
    SendMessageW(list.Handle(), LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
    // Six pixels in falls inside the check box; ten past CheckWidth falls on the name.
    const int x = onCheckBox ? r.left + 6 : r.left + TCheckListBox::CheckWidth + 10;
    const LPARAM at = MAKELPARAM(x, (r.top + r.bottom) / 2);
    PostMessageW(list.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(list.Handle(), WM_LBUTTONUP, 0, at);
}
} // namespace

class DialogModalTest : public DialogFixture {};

TEST_F(DialogModalTest, CalculateClosesWithOkAfterItsHandlerWithTheModalResultSetBefore) {
    int resultSeenByHandler = -1;
    // The capture copies the handler installed so far, the one that records "BitBtn1Click", before
    // the assignment replaces it. Without the call to inner the chain below would lack that entry.
    Form().BitBtn1->OnClick = [this, &resultSeenByHandler,
                               inner = Form().BitBtn1->OnClick](TObject* sender) {
        // Read before inner runs, so the value shows what was set ahead of the handler and not by
        // it.
        resultSeenByHandler = Form().ModalResult;
        inner(sender);
    };
    OnShown = [this] {
        PostItemClick(*Form().CheckListBox1, 2, true);
        PostClick(Form().BitBtn1);
    };
    EXPECT_EQ(Form().ShowModal(), 1);
    EXPECT_EQ(resultSeenByHandler, 1);
    EXPECT_EQ(TakeChain(), L"FormActivate CheckListBox1Click BitBtn1Click");
    EXPECT_FALSE(IsWindowVisible(Form().Handle()));
    // Catalogue rows start at 1 for the first prefecture, so item 2 is row 3.
    EXPECT_EQ(SelectedRows(), Items{3});
}

TEST_F(DialogModalTest, CancelAndEscCloseWithResultTwoThroughTheCancelHandler) {
    OnShown = [this] { PostClick(Form().BitBtn2); };
    EXPECT_EQ(Form().ShowModal(), 2);
    EXPECT_EQ(TakeChain(), L"FormActivate BitBtn2Click");

    // The same form is shown again. TakeChain has emptied the record, so the second chain holds
    // this showing alone.
    OnShown = [this] {
        PostItemClick(*Form().CheckListBox1, 0, true);
        // The key goes to the list, which has the focus after the click, to show that Esc works
        // away from the button.
        PostKey(Form().CheckListBox1->Handle(), VK_ESCAPE);
    };
    EXPECT_EQ(Form().ShowModal(), 2);
    EXPECT_EQ(TakeChain(), L"FormActivate CheckListBox1Click BitBtn2Click");
    EXPECT_TRUE(Form().Memo1->Lines().empty()); // emptied by the cancel handler
}

TEST_F(DialogModalTest, AClosedWindowEndsTheShowingWithResultTwoWithoutTheCancelHandler) {
    OnShown = [this] {
        PostItemClick(*Form().CheckListBox1, 0, true);
        PostMessageW(Form().Handle(), WM_CLOSE, 0, 0);
    };
    EXPECT_EQ(Form().ShowModal(), 2);
    EXPECT_EQ(TakeChain(), L"FormActivate CheckListBox1Click");
    // The tick's memo text is still there, whereas Esc in the test above leaves the memo empty:
    // the cancel handler did not run.
    EXPECT_EQ(Form().Memo1->Lines(), Names{L"Sapporo"});
}

// The dialog costs nothing at start-up: its windows come with its first showing.
TEST_F(DialogModalTest, WindowsAreCreatedOnTheFirstShowing) {
    // These two checks must come before Show; reading Handle() does not create the window.
    EXPECT_EQ(Form().Handle(), nullptr);
    EXPECT_EQ(Form().CheckListBox1->Handle(), nullptr);
    Show();
    ASSERT_NE(Form().Handle(), nullptr);
    EXPECT_EQ(GetParent(Form().CheckListBox1->Handle()), Form().Panel1->Handle());
    const HWND first = Form().Handle();
    Form().Hide();
    Show();
    EXPECT_EQ(Form().Handle(), first);
}

TEST_F(DialogModalTest, TheFrameHasNoTitleBarButtonsAndNoSystemMenu) {
    // Creates the windows without showing them, which is enough to read styles and sizes.
    Form().HandleNeeded();
    const auto style = GetWindowLongPtrW(Form().Handle(), GWL_STYLE);
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_FALSE(style & (WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
    EXPECT_TRUE(GetWindowLongPtrW(Form().Handle(), GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
    RECT client;
    GetClientRect(Form().Handle(), &client);
    // A client rectangle starts at 0,0, so right and bottom are its width and height.
    EXPECT_EQ(client.right, 438);
    EXPECT_EQ(client.bottom, 485);
}

TEST_F(DialogModalTest, StepLinesNameLabelAndMemoAsLaidOut) {
    Form().HandleNeeded();
    // Asks the window itself which font it uses. For a control left on the system font WM_GETFONT
    // answers null, lf stays zeroed and the comparisons fail.
    auto font = [](const TWinControl* control) {
        LOGFONTW lf{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control->Handle(), WM_GETFONT, 0, 0)),
                   sizeof lf, &lf);
        return lf;
    };
    for (const TEdit* step : {Form().Edit2, Form().Edit3, Form().Edit4}) {
        const LOGFONTW lf = font(step);
        EXPECT_STREQ(lf.lfFaceName, L"Meiryo UI");
        // A negative height in LOGFONT measures the characters, without the internal leading of
        // the cell.
        EXPECT_EQ(lf.lfHeight, -13);
        EXPECT_EQ(lf.lfWeight, FW_BOLD);
        EXPECT_EQ(lf.lfCharSet, SHIFTJIS_CHARSET);
        EXPECT_EQ(step->Color(), RgbColor(192, 220, 192));
        EXPECT_FALSE(GetWindowLongPtrW(step->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    }
    EXPECT_EQ(Form().Edit3->Text(),
              L" STEP2：STEP1で選択した地域名を地域名称欄に入力してください。");
    EXPECT_EQ(Form().Label12->Font().Height(), 13);
    EXPECT_EQ(font(Form().Edit1).lfHeight, -12);
    EXPECT_STREQ(font(Form().Edit1).lfFaceName, L"ＭＳ Ｐゴシック");
    const auto memo = GetWindowLongPtrW(Form().Memo1->Handle(), GWL_STYLE);
    EXPECT_TRUE(memo & ES_READONLY);
    EXPECT_TRUE(memo & WS_VSCROLL);
    EXPECT_FALSE(memo & ES_AUTOHSCROLL); // long lines wrap
    EXPECT_EQ(Form().Color(), cl3DLight);
}

// Tab goes through the form's controls in their tab order, each container's own controls
// in theirs; the disabled 計算 is passed over.
TEST_F(DialogModalTest, TabFollowsTheTabOrder) {
    Show();
    const HWND order[] = {
        Form().RadioGroup1->Button(0)->Handle(),
        Form().Button2->Handle(),
        Form().Button3->Handle(),
        Form().RadioButton1->Handle(),
        Form().CheckListBox1->Handle(),
        Form().BitBtn2->Handle(),
        Form().Edit1->Handle(),
        Form().Memo1->Handle(),
    };
    ASSERT_EQ(GetFocus(), order[0]);
    for (size_t i = 1; i < std::size(order); ++i) {
        Key(VK_TAB);
        EXPECT_EQ(GetFocus(), order[i]) << i;
    }
    // The walk above ends at the memo, which keeps Tab for itself, so the focus is moved by hand
    // to test the remaining stops and the wrap to the first.
    Form().Edit2->SetFocus();
    Key(VK_TAB);
    EXPECT_EQ(GetFocus(), Form().Edit3->Handle());
    Key(VK_TAB);
    EXPECT_EQ(GetFocus(), Form().Edit4->Handle());
    Key(VK_TAB);
    EXPECT_EQ(GetFocus(), order[0]);
}

TEST_F(DialogModalTest, TheMemoKeepsTabEnterAndEscWhileFocused) {
    Show();
    ClickItem(0, true);
    // Drops the click's own record, so the empty chain below speaks for the three keys.
    TakeChain();
    Form().Memo1->SetFocus();
    for (UINT key : {VK_ESCAPE, VK_TAB, VK_RETURN})
        Key(key);
    EXPECT_EQ(GetFocus(), Form().Memo1->Handle());
    EXPECT_EQ(TakeChain(), L"");
    EXPECT_EQ(Form().ModalResult, 0);
    EXPECT_EQ(Form().Memo1->Lines(), Names{L"Sapporo"}); // read-only: nothing typed into it
}

TEST_F(DialogModalTest, EnterInTheNameFieldPressesNothingAndEscCancels) {
    Show();
    ClickItem(0, true);
    TakeChain();
    // With 計算 disabled, an Enter that presses nothing would prove little.
    ASSERT_TRUE(Form().BitBtn1->Enabled());
    Form().Edit1->SetFocus();
    Key(VK_RETURN);
    EXPECT_EQ(TakeChain(), L"");
    EXPECT_EQ(Form().ModalResult, 0);
    Key(VK_ESCAPE);
    EXPECT_EQ(TakeChain(), L"BitBtn2Click");
    EXPECT_EQ(Form().ModalResult, 2);
}

TEST_F(DialogModalTest, TheNameFieldTakesSixteenCharacters) {
    Show();
    Form().Edit1->SetFocus();
    for (int i = 0; i < 20; ++i)
        Char(static_cast<wchar_t>(L'あ' + i));
    // Twenty consecutive characters are typed from あ (U+3042); the sixteenth is け (U+3051) and the
    // last four are refused.
    EXPECT_EQ(Form().Edit1->Text(), L"あぃいぅうぇえぉおかがきぎくぐけ");
    // Pasting is cut at the limit as well.
    SendMessageW(Form().Edit1->Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
    // Inserts at the caret under the field's text limit, as a paste does: 20 characters go in and
    // 16 stay.
    SendMessageW(Form().Edit1->Handle(), EM_REPLACESEL, TRUE,
                 reinterpret_cast<LPARAM>(L"0123456789abcdefghij"));
    EXPECT_EQ(Form().Edit1->Text(), L"0123456789abcdef");
}

TEST_F(DialogModalTest, AShowingAfterAConfirmedOneStartsFromScratch) {
    // The messages are handled in the order posted: region, prefecture, tick, name, then 計算. The
    // item's place is measured while the first region's list is still shown, which works because
    // item 0 is on the top row in both lists.
    OnShown = [this] {
        PostClick(Form().RadioGroup1->Button(6));
        PostClick(Form().RadioButton2);
        PostItemClick(*Form().CheckListBox1, 0, true); // Saga-shi, once the list shows it
        for (wchar_t ch : std::wstring(L"九州圏"))
            PostMessageW(Form().Edit1->Handle(), WM_CHAR, ch, 1);
        PostClick(Form().BitBtn1);
    };
    ASSERT_EQ(Form().ShowModal(), 1);
    // Rows are numbered through the whole catalogue, so item 0 of this prefecture is row 48.
    EXPECT_EQ(SelectedRows(), Items{48});
    // The controls keep their state while the dialog is hidden.
    EXPECT_EQ(Form().Edit1->Text(), L"九州圏");
    EXPECT_EQ(Form().RadioGroup1->ItemIndex(), 6);
    TakeChain();

    OnShown = [this] { PostClick(Form().BitBtn2); };
    EXPECT_EQ(Form().ShowModal(), 2);
    // The region goes from 6 back to 0 during the activation, which raises the nested clicks. In
    // the tests above it is already 0 and FormActivate stands alone.
    EXPECT_EQ(TakeChain(), L"FormActivate(RadioGroup1Click(RadioButtonClick)) BitBtn2Click");
    EXPECT_TRUE(SelectedRows().empty());
    EXPECT_EQ(Form().RadioGroup1->ItemIndex(), 0);
    EXPECT_EQ(ListNames(), (Names{L"Sapporo", L"Hakodate", L"Asahikawa", L"Otaru"}));
    EXPECT_EQ(Form().Edit1->Text(), L"");
    EXPECT_FALSE(Form().BitBtn1->Enabled());
}
