// Ticks live in the catalogue: they survive every change of prefecture and region, the
// memo lists them all in catalogue order, and "計算" follows the last refresh.
#include <gtest/gtest.h>

#include "catalogue/CityCalc.h"
#include "forms/services/Screen.h"
#include "tests/unit/dialog/DialogFixture.h"

using namespace CityCalc;
using Names = std::vector<std::wstring>;
using Items = std::vector<int>;

class DialogTicksTest : public DialogFixture {};

TEST_F(DialogTicksTest, TicksSurvivePrefectureAndRegionChangesAndTheWayBack) {
    Show();
    ClickItem(0, true);
    ClickItem(3, true);
    ClickPref(2); // Chishima
    ClickItem(1, true);
    ClickRegion(1);
    ClickPref(2); // Iwate
    ClickItem(0, true);
    ClickPref(3);
    ClickRegion(2); // Tokyo: more items than the list shows at once
    ClickItem(29, true);
    EXPECT_EQ(SelectedRows(), (Items{1, 4, 6, 9, 42}));

    ClickRegion(0);
    EXPECT_EQ(TickedItems(), (Items{0, 3}));
    ClickPref(2);
    EXPECT_EQ(TickedItems(), Items{1});
    ClickRegion(1);
    EXPECT_TRUE(TickedItems().empty()); // Aomori
    ClickPref(2);
    EXPECT_EQ(TickedItems(), Items{0});
    ClickRegion(2);
    EXPECT_EQ(TickedItems(), Items{29});
    EXPECT_EQ(SelectedRows(), (Items{1, 4, 6, 9, 42}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(DialogTicksTest, MemoListsEveryTickOfTheCatalogueInCatalogueOrder) {
    Show();
    ClickRegion(1);
    ClickPref(2);
    ClickItem(1, true); // Hanamaki first
    ClickRegion(0);
    ClickItem(3, true);
    ClickItem(0, true);
    EXPECT_EQ(Form().Memo1->Lines(), Names{L"Sapporo\tOtaru\tHanamaki"});
    // A region change stores the ticks but refreshes neither the memo nor "計算".
    ClickRegion(2);
    ClickItem(4, true);
    EXPECT_EQ(Form().Memo1->Lines(), Names{L"Sapporo\tOtaru\tHanamaki\tWard5"});
    ClickRegion(0);
    ClickItem(0, true);
    ClickItem(3, true);
    EXPECT_EQ(Form().Memo1->Lines(), Names{L"Hanamaki\tWard5"});
    EXPECT_TRUE(Form().BitBtn1->Enabled());
}

TEST_F(DialogTicksTest, CalculateIsEnabledWhileARefreshFindsATick) {
    Show();
    ClickItem(1, true);
    EXPECT_TRUE(Form().BitBtn1->Enabled());
    ClickItem(1, true); // the last tick removed
    EXPECT_FALSE(Form().BitBtn1->Enabled());
    ClickItem(1, true);
    ClickPref(2);
    ClickItem(0, true);
    ClickItem(0, true); // ticks remain in the other prefecture
    EXPECT_TRUE(Form().BitBtn1->Enabled());
    EXPECT_EQ(Form().Memo1->Lines(), Names{L"Hakodate"});
}

TEST_F(DialogTicksTest, SelectAllAndClearActOnTheShownPrefectureOnly) {
    Show();
    ClickItem(2, true);
    ClickRegion(1);
    ClickPref(2);
    SendMessageW(Form().Button2->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(TickedItems(), (Items{0, 1}));
    EXPECT_EQ(Form().Memo1->Lines(), Names{L"Asahikawa\tMorioka\tHanamaki"});
    SendMessageW(Form().Button3->Handle(), BM_CLICK, 0, 0);
    EXPECT_TRUE(TickedItems().empty());
    EXPECT_EQ(Form().Memo1->Lines(), Names{L"Asahikawa"});
    EXPECT_TRUE(Form().BitBtn1->Enabled());
    EXPECT_EQ(SelectedRows(), Items{3});

    ClickRegion(0);
    SendMessageW(Form().Button3->Handle(), BM_CLICK, 0, 0); // the only prefecture with ticks
    EXPECT_TRUE(SelectedRows().empty());
    EXPECT_FALSE(Form().BitBtn1->Enabled());
}

TEST_F(DialogTicksTest, SpaceTogglesWithoutRefreshAndCalculateStillStoresIt) {
    Show();
    ClickItem(0, true);
    EXPECT_EQ(Form().Memo1->Lines(), Names{L"Sapporo"});
    Key(VK_DOWN);
    Char(L' ');
    EXPECT_EQ(TickedItems(), (Items{0, 1}));
    EXPECT_EQ(SelectedRows(), Items{1}); // not stored yet
    EXPECT_EQ(Form().Memo1->Lines(), Names{L"Sapporo"});
    Char(L' '); // off and on again
    Char(L' ');
    TakeChain();

    SendMessageW(Form().BitBtn1->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(TakeChain(), L"BitBtn1Click");
    EXPECT_EQ(Form().ModalResult, 1);
    EXPECT_EQ(SelectedRows(), (Items{1, 2}));
    EXPECT_EQ(Form().Memo1->Lines(), Names{L"Sapporo"});
}

TEST_F(DialogTicksTest, TheNextListClickBringsTheMemoUpToDateAfterSpace) {
    Show();
    ClickItem(0, false);
    Char(L' ');
    EXPECT_FALSE(Form().BitBtn1->Enabled());
    ClickItem(2, false);
    EXPECT_EQ(Form().Memo1->Lines(), Names{L"Sapporo"});
    EXPECT_TRUE(Form().BitBtn1->Enabled());
}

// A name that is blank after trimming counts for neither a TAB nor "計算".
TEST_F(DialogTicksTest, BlankNamesDoNotEnableCalculate) {
    WriteCatalogue(Header + Row("P", 1, "\"  \"", 1) + Row("P", 1, "A", 2) +
                   Row("Q", 2, "B", 3, 2) + Row("R", 3, "C", 4, 3) + Row("S", 4, "D", 5, 4) +
                   Row("T", 5, "E", 6, 5) + Row("U", 6, "F", 7, 6) + Row("V", 7, "G", 8, 7));
    Show();
    ClickItem(0, true);
    EXPECT_FALSE(Form().BitBtn1->Enabled());
    ClickItem(1, true);
    EXPECT_EQ(Form().Memo1->Lines(), Names{L"A"});
    EXPECT_TRUE(Form().BitBtn1->Enabled());
}

namespace {
TEST_F(DialogTicksTest, TheHourglassEndsWithEveryRefresh) {
    Show();
    ClickItem(1, true);
    EXPECT_EQ(Screen->Cursor(), crDefault);
    for (TButton* button : {Form().Button2, Form().Button3}) { // 全て選択, クリアー
        SendMessageW(button->Handle(), BM_CLICK, 0, 0);
        EXPECT_EQ(Screen->Cursor(), crDefault);
    }
}
} // namespace
