// Which handlers each trigger runs, nested runs included, and the state each leaves.
#include <gtest/gtest.h>

#include "catalogue/CityCalc.h"
#include "catalogue/MainVars.h"
#include "tests/unit/dialog/DialogFixture.h"

using namespace CityCalc;
using Names = std::vector<std::wstring>;

namespace {
// Prefecture 1's cities in catalogue order, which the list shows whenever the dialog starts
// afresh.
const Names HokkaiCities{L"Sapporo", L"Hakodate", L"Asahikawa", L"Otaru"};
} // namespace

// The tests compare the recorded handler names as text: a space parts handlers that ran one after
// another, and brackets hold those that ran inside another. TakeChain also empties the record, so
// a call whose result is ignored keeps the preparing steps out of the next comparison.
class DialogChainTest : public DialogFixture {
protected:
    // The state every showing starts from.
    void ExpectFreshStart() {
        EXPECT_EQ(Form().RadioGroup1->ItemIndex(), 0);
        EXPECT_EQ(VisiblePrefButtons(), (Names{L"Hokkai", L"Chishima"}));
        EXPECT_TRUE(Form().RadioButton1->Checked());
        EXPECT_FALSE(Form().RadioButton2->Checked());
        EXPECT_EQ(CurrentPref, 1);
        EXPECT_EQ(ListNames(), HokkaiCities);
        EXPECT_TRUE(TickedItems().empty());
        EXPECT_TRUE(SelectedRows().empty());
        EXPECT_TRUE(Form().Memo1->Lines().empty());
        EXPECT_EQ(Form().Edit1->Text(), L"");
        EXPECT_FALSE(Form().BitBtn1->Enabled());
    }
};

TEST_F(DialogChainTest, FirstShowingOffersTheFirstRegionFromScratch) {
    Show();
    EXPECT_EQ(TakeChain(), L"FormActivate");
    EXPECT_TRUE(errors.empty());
    // DialogCatalogue's rows: 12 in the first six prefectures, 30 wards of Tokyo and 6 in the last
    // five.
    EXPECT_EQ(Main::CityCount, 48);
    ExpectFreshStart();
    // The focus starts on the region group's choice.
    EXPECT_EQ(GetFocus(), Form().RadioGroup1->Button(0)->Handle());
}

TEST_F(DialogChainTest, ShowingAgainInTheSameRegionReselectsItsFirstPrefecture) {
    Show();
    TakeChain();
    ClickPref(2);
    EXPECT_EQ(TakeChain(), L"RadioButtonClick");
    EXPECT_EQ(CurrentPref, 2);
    ClickItem(0, true);
    TakeChain();
    Form().Hide();

    Show();
    // The region is still the first one, so its handler stays silent. Only the prefecture choice
    // moves, from the second button back to the first, and that change raises the click inside the
    // activation.
    EXPECT_EQ(TakeChain(), L"FormActivate(RadioButtonClick)");
    ExpectFreshStart();
}

TEST_F(DialogChainTest, ShowingAfterAnotherRegionRunsTheRegionHandlerInsideTheReset) {
    Show();
    TakeChain();
    ClickRegion(6);
    ClickPref(2);
    EXPECT_EQ(TakeChain(), L"RadioGroup1Click RadioButtonClick");
    EXPECT_EQ(ListNames(), Names{L"Saga-shi"});
    ClickItem(0, true);
    TakeChain();
    Form().Hide();

    Show();
    // Two choices have to go back here. Resetting the region raises its handler, and that
    // handler's return from the second prefecture button to the first raises RadioButtonClick one
    // level deeper.
    EXPECT_EQ(TakeChain(), L"FormActivate(RadioGroup1Click(RadioButtonClick))");
    ExpectFreshStart();
}

TEST_F(DialogChainTest, RegionAndPrefectureChanges) {
    Show();
    TakeChain();

    ClickRegion(1); // the first prefecture button is still selected: nothing nested
    EXPECT_EQ(TakeChain(), L"RadioGroup1Click");
    EXPECT_EQ(VisiblePrefButtons(), (Names{L"Aomori", L"Iwate", L"Miyagi", L"Akita"}));
    EXPECT_TRUE(Form().RadioButton1->Checked());
    // The first button now stands for prefecture 3 instead of 1. No RadioButtonClick ran, so the
    // region handler itself has to set CurrentPref and refill the list.
    EXPECT_EQ(CurrentPref, 3);
    EXPECT_EQ(ListNames(), (Names{L"Aomori-shi", L"Hirosaki"}));

    ClickPref(3);
    EXPECT_EQ(TakeChain(), L"RadioButtonClick");
    EXPECT_TRUE(Form().RadioButton3->Checked());
    EXPECT_FALSE(Form().RadioButton1->Checked());
    // The region begins at prefecture 3, so its third button means 3 + 3 - 1 = 5.
    EXPECT_EQ(CurrentPref, 5);
    EXPECT_EQ(ListNames(), Names{L"Sendai"});

    ClickRegion(2); // selecting the first prefecture button now runs its handler inside
    EXPECT_EQ(TakeChain(), L"RadioGroup1Click(RadioButtonClick)");
    EXPECT_EQ(VisiblePrefButtons(), Names{L"Tokyo"});
    EXPECT_EQ(CurrentPref, 7);
    EXPECT_EQ(ListNames().size(), 30u);
    EXPECT_EQ(ListNames()[29], L"Ward30");
}

TEST_F(DialogChainTest, ClickingTheSelectedRegionOrPrefectureDoesNothing) {
    Show();
    ClickRegion(1);
    ClickPref(2);
    ClickItem(1, true);
    TakeChain();
    Form().CheckListBox1->SetItemIndex(0); // a refill would lose the highlight

    ClickRegion(1);
    ClickPref(2);
    EXPECT_EQ(TakeChain(), L"");
    EXPECT_EQ(Form().CheckListBox1->ItemIndex(), 0);
    EXPECT_EQ(TickedItems(), std::vector<int>{1});
    EXPECT_EQ(CurrentPref, 4);
}

TEST_F(DialogChainTest, ArrowKeysMoveTheChoiceAndRaiseTheClick) {
    Show();
    TakeChain();
    Form().RadioGroup1->Button(0)->SetFocus();
    Key(VK_DOWN);
    EXPECT_EQ(TakeChain(), L"RadioGroup1Click");
    EXPECT_EQ(Form().RadioGroup1->ItemIndex(), 1);
    EXPECT_EQ(GetFocus(), Form().RadioGroup1->Button(1)->Handle());

    Form().RadioButton1->SetFocus();
    Key(VK_RIGHT);
    EXPECT_EQ(TakeChain(), L"RadioButtonClick");
    EXPECT_TRUE(Form().RadioButton2->Checked());
    EXPECT_EQ(ListNames(), (Names{L"Morioka", L"Hanamaki"}));
    // Starting from the second button, the first key reaches button 1 and the next one button 4,
    // the last of this region's four, which stands for prefecture 6.
    Key(VK_LEFT);
    Key(VK_LEFT); // wraps round to the last visible button
    EXPECT_EQ(TakeChain(), L"RadioButtonClick RadioButtonClick");
    EXPECT_TRUE(Form().RadioButton4->Checked());
    EXPECT_EQ(CurrentPref, 6);
}

TEST_F(DialogChainTest, ListClicksAndKeyboardMovesRefresh) {
    Show();
    TakeChain();
    ClickItem(2, false);
    EXPECT_EQ(TakeChain(), L"CheckListBox1Click");
    EXPECT_EQ(Form().CheckListBox1->ItemIndex(), 2);
    EXPECT_TRUE(TickedItems().empty()); // a click on the name only highlights

    // The highlight goes from 2 to 3, 0, 3 and back to 2. Each key really moves it, so four clicks
    // are due.
    Key(VK_DOWN);
    Key(VK_HOME);
    Key(VK_END);
    Key(VK_UP);
    EXPECT_EQ(TakeChain(),
              L"CheckListBox1Click CheckListBox1Click CheckListBox1Click CheckListBox1Click");
    EXPECT_EQ(Form().CheckListBox1->ItemIndex(), 2);
    Key(VK_HOME);
    Key(VK_HOME); // the highlight does not move: nothing raised
    EXPECT_EQ(TakeChain(), L"CheckListBox1Click");

    Char(L'o'); // type-ahead on the first letters
    EXPECT_EQ(Form().CheckListBox1->ItemIndex(), 3);
    EXPECT_EQ(TakeChain(), L"CheckListBox1Click");

    Char(L' '); // Space ticks without a refresh
    EXPECT_EQ(TickedItems(), std::vector<int>{3});
    EXPECT_EQ(TakeChain(), L"");
    // Item 3 is ticked by now, yet the memo stays empty because no CheckListBox1Click ran after
    // the tick.
    EXPECT_TRUE(Form().Memo1->Lines().empty());
}

TEST_F(DialogChainTest, SelectAllAndClearRefreshAfterTicking) {
    Show();
    TakeChain();
    SendMessageW(Form().Button2->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(TakeChain(), L"Button2Click");
    // The ticked cities of one prefecture share a single memo line, parted by tabs.
    EXPECT_EQ(Form().Memo1->Lines(), Names{L"Sapporo\tHakodate\tAsahikawa\tOtaru"});
    SendMessageW(Form().Button3->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(TakeChain(), L"Button3Click");
    EXPECT_TRUE(TickedItems().empty());
    // Without a ticked city there is nothing to run from, so BitBtn1 must be disabled.
    EXPECT_FALSE(Form().BitBtn1->Enabled());
}
