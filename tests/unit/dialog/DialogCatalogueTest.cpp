// ShowCities and StoreChecks at their limits, a catalogue that fails to load at
// activation, and catalogues whose regions hold no prefecture or more than eleven.
#include <gtest/gtest.h>

#include "catalogue/CityCalc.h"
#include "runtime/Exception.h"
#include "tests/unit/dialog/DialogFixture.h"

using namespace CityCalc;
using Names = std::vector<std::wstring>;
using Items = std::vector<int>;

namespace {
const Names HokkaiCities{L"Sapporo", L"Hakodate", L"Asahikawa", L"Otaru"};
} // namespace

class DialogCatalogueTest : public DialogFixture {};

TEST_F(DialogCatalogueTest, ShowCitiesTicksExactlyTheSelectedRows) {
    Show();
    Cities[2].Selected = 1;
    Cities[3].Selected = 2; // only 1 means ticked
    ShowCities(1);
    EXPECT_EQ(ListNames(), HokkaiCities);
    EXPECT_EQ(TickedItems(), Items{1});
    EXPECT_EQ(CurrentPref, 1);
}

TEST_F(DialogCatalogueTest, ShowCitiesRangeErrors) {
    Show();
    EXPECT_THROW(ShowCities(0), ERangeError);
    EXPECT_THROW(ShowCities(51), ERangeError);
    EXPECT_EQ(ListNames(), HokkaiCities); // untouched
    EXPECT_THROW(ShowCities(50), ERangeError);
    EXPECT_TRUE(ListNames().empty()); // cleared before the next entry is looked up
    // An entry that no load filled: its range is empty.
    ShowCities(1);
    ShowCities(30);
    EXPECT_TRUE(ListNames().empty());
}

TEST_F(DialogCatalogueTest, StoreChecksWritesEveryItemOfTheList) {
    Show();
    Cities[4].Selected = 1;
    Cities[5].Selected = 1; // the next prefecture's first row
    Form().CheckListBox1->SetChecked(1, true);
    StoreChecks(1);
    EXPECT_EQ(SelectedRows(), (Items{2, 5}));
    Form().CheckListBox1->Clear();
    StoreChecks(1); // an empty list changes nothing
    EXPECT_EQ(SelectedRows(), (Items{2, 5}));
    // A list longer than the table from the prefecture's first row on.
    {
        const TListUpdate update(*Form().CheckListBox1);
        for (int i = 0; i <= 1900; ++i)
            Form().CheckListBox1->Add(L"x");
    }
    EXPECT_THROW(StoreChecks(1), ERangeError);
    EXPECT_THROW(StoreChecks(0), ERangeError);
}

TEST_F(DialogCatalogueTest, AMissingCatalogueLeavesOnlyCancel) {
    folder_.Write(L"System\\Other.txt", "");
    DeleteFileW((folder_.Path() + L"\\System\\CityList.csv").c_str());
    Show();
    EXPECT_EQ(errors, Names{L"ファイルが見つかりません"});
    EXPECT_TRUE(ListNames().empty());
    EXPECT_TRUE(VisiblePrefButtons().empty());
    for (TWinControl* control : std::initializer_list<TWinControl*>{
             Form().BitBtn1, Form().RadioGroup1, Form().RadioGroup1->Button(3), Form().Button2,
             Form().Button3, Form().CheckListBox1, Form().Edit1})
        EXPECT_FALSE(IsWindowEnabled(control->Handle())) << control->Name();
    EXPECT_TRUE(IsWindowEnabled(Form().BitBtn2->Handle()));
    EXPECT_EQ(GetFocus(), Form().BitBtn2->Handle());
    TakeChain();
    Key(VK_ESCAPE);
    EXPECT_EQ(TakeChain(), L"BitBtn2Click");
    EXPECT_EQ(Form().ModalResult, 2);
}

TEST_F(DialogCatalogueTest, AHalfLoadedCatalogueOffersNothingToRunFrom) {
    Show();
    ClickRegion(2);
    ClickItem(5, true); // row 18, beyond the row that will fail
    ClickItem(6, true);
    ASSERT_TRUE(Form().BitBtn1->Enabled());
    Form().Hide();

    std::string broken = DialogCatalogue();
    const size_t fifth = [&] {
        size_t at = 0;
        for (int line = 0; line < 5; ++line)
            at = broken.find("\r\n", at) + 2;
        return at;
    }();
    broken.insert(fifth, "Chishima,2,Broken\r\n");
    WriteCatalogue(broken);
    Show();
    EXPECT_EQ(errors, Names{L"リストのインデックスが範囲を超えています (3)"});
    EXPECT_FALSE(Form().BitBtn1->Enabled());
    EXPECT_FALSE(Form().Button2->Enabled());
    EXPECT_FALSE(Form().RadioGroup1->Enabled());
    EXPECT_TRUE(ListNames().empty());
    EXPECT_EQ(GetFocus(), Form().BitBtn2->Handle());
    Form().Hide();

    // Once the catalogue loads again, everything is offered from scratch.
    WriteCatalogue(DialogCatalogue());
    Show();
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_TRUE(Form().RadioGroup1->Enabled());
    EXPECT_TRUE(IsWindowEnabled(Form().RadioGroup1->Button(3)->Handle()));
    EXPECT_TRUE(Form().Button2->Enabled());
    EXPECT_TRUE(Form().Edit1->Enabled());
    EXPECT_FALSE(Form().BitBtn1->Enabled());
    EXPECT_EQ(ListNames(), HokkaiCities);
    EXPECT_TRUE(SelectedRows().empty());
    EXPECT_EQ(GetFocus(), Form().RadioGroup1->Button(0)->Handle());
}

// Region 4 holds twelve prefectures, region 5 none.
TEST_F(DialogCatalogueTest, RegionsWithoutPrefecturesOrWithMoreThanElevenButtons) {
    std::string bytes =
        Header + Row("A", 1, "A1", 1, 1) + Row("B", 2, "B1", 2, 2) + Row("C", 3, "C1", 3, 3);
    for (int p = 4; p <= 15; ++p) {
        const std::string n = std::to_string(p);
        bytes += Row(std::string("P").append(n), p, std::string("City").append(n), p, 4);
    }
    bytes += Row("F", 16, "F1", 16, 6) + Row("G", 17, "G1", 17, 7);
    WriteCatalogue(bytes);
    Show();
    ClickItem(0, true);
    TakeChain();

    ClickRegion(3);
    EXPECT_EQ(VisiblePrefButtons(), (Names{L"P4", L"P5", L"P6", L"P7", L"P8", L"P9", L"P10", L"P11",
                                           L"P12", L"P13", L"P14"}));
    EXPECT_EQ(ListNames(), Names{L"City4"});
    ClickPref(11);
    EXPECT_EQ(ListNames(), Names{L"City14"});
    ClickItem(0, true);
    TakeChain();

    ClickRegion(4); // no prefecture: nothing to select or show
    EXPECT_EQ(TakeChain(), L"RadioGroup1Click");
    EXPECT_TRUE(VisiblePrefButtons().empty());
    EXPECT_TRUE(ListNames().empty());
    SendMessageW(Form().Button2->Handle(), BM_CLICK, 0, 0); // acts on the empty list
    EXPECT_EQ(Form().Memo1->Lines(), Names{L"A1\tCity14"});
    EXPECT_TRUE(errors.empty());

    ClickRegion(3);
    EXPECT_EQ(TakeChain(), L"Button2Click RadioGroup1Click(RadioButtonClick)");
    EXPECT_EQ(ListNames(), Names{L"City4"});
    ClickRegion(0);
    EXPECT_EQ(TickedItems(), Items{0});
    EXPECT_EQ(SelectedRows(), (Items{1, 14}));
}

namespace {
TEST_F(DialogCatalogueTest, TheLastPrefectureOfferedIs48WhileA49thStillLoads) {
    // Ten prefectures to each of the first regions, the last three in region 7.
    std::string bytes = Header;
    for (int p = 1; p <= 49; ++p) {
        const std::string n = std::to_string(p);
        const int region = p <= 46 ? (p - 1) / 10 + 1 : 7;
        bytes += Row(std::string("P").append(n), p, std::string("City").append(n), p, region);
    }
    WriteCatalogue(bytes);
    Show();
    EXPECT_TRUE(errors.empty()); // the 49th's end marker fits in entry 50
    ClickRegion(6);
    EXPECT_EQ(VisiblePrefButtons(), (Names{L"P47", L"P48"}));
    EXPECT_EQ(ListNames(), Names{L"City47"});
    ClickPref(2);
    EXPECT_EQ(ListNames(), Names{L"City48"});
    ShowCities(49);
    EXPECT_EQ(ListNames(), Names{L"City49"});
}
} // namespace
