/*
 * Checks what LoadCityList leaves in the global tables after a successful load: rows in Cities and
 * CityNames, prefectures in Prefs and PrefNames, and the counters. Tables count from 1, fields
 * from 0. After the last row an end marker, CityCount + 1, goes into the FirstCity of the entry
 * behind the last row's prefecture, so with prefectures in order each one's rows end just before
 * the next FirstCity. Several tests plant stale values first to prove that a load overwrites them.
 */
#include <gtest/gtest.h>

#include "catalogue/CityCalc.h"
#include "catalogue/MainVars.h"
#include "tests/unit/catalogue/CatalogueFixture.h"

using namespace CityCalc;
using namespace Sjis;

namespace {

class CityListTest : public CatalogueFixture {};

TEST_F(CityListTest, LoadsRowsAndPrefectures) {
    Load(Header + Row(Hokkaido, 1, Sapporo, 1100, 1, 5, -3, 0, 2147483647) +
         Row(Hokkaido, 1, Hakodate, 1202, 9) + Row(Aomori, 2, AomoriCity, 2201, 2));

    EXPECT_EQ(Main::CityCount, 3);
    EXPECT_EQ(CurrentPref, 1);
    EXPECT_EQ(PrefNames[1], L"北海道");
    EXPECT_EQ(PrefNames[2], L"青森県");
    EXPECT_EQ(Prefs[1].Region, 1); // the region comes from the prefecture's first row only
    EXPECT_EQ(Prefs[1].FirstCity, 1);
    EXPECT_EQ(Prefs[2].Region, 2);
    EXPECT_EQ(Prefs[2].FirstCity, 3);
    EXPECT_EQ(Prefs[3].FirstCity, 4); // end marker
    EXPECT_EQ(Prefs[3].Region, 0);
    EXPECT_EQ(CityNames[1], L"札幌市");
    EXPECT_EQ(CityNames[3], L"青森市");
    const TCityRec& first = Cities[1];
    EXPECT_EQ(first.PrefNo, 1);
    EXPECT_EQ(first.CityCode, 1100);
    EXPECT_EQ(first.Value1, 5);
    EXPECT_EQ(first.Value2, -3);
    EXPECT_EQ(first.Value3, 0);
    EXPECT_EQ(first.Value4, 2147483647);
    EXPECT_EQ(first.Selected, 0);
}

TEST_F(CityListTest, EmptyOrHeaderOnlyFileLoadsNoRow) {
    for (const std::string& bytes : {std::string(), Header, std::string("no break at all")}) {
        // The marker must replace this even when no row is loaded: it goes to entry 1 + 1 = 2 with
        // the value 0 + 1 = 1. A text without a line break counts as the header.
        Prefs[2].FirstCity = 99;
        Load(bytes);
        EXPECT_EQ(Main::CityCount, 0);
        EXPECT_EQ(CurrentPref, 1);
        EXPECT_EQ(Prefs[2].FirstCity, 1);
    }
}

TEST_F(CityListTest, LineRulesApplyToTheFile) {
    // A lone CR inside a line is dropped; 0x1A inside a line ends it and the next line
    // follows; 0x1A at a line's start ends the data whatever follows.
    Load(Header + Row(Hokkaido, 1, Sapporo, 1100) + Hokkaido + ",1,b\rx,2,,,1,2,3,4\r\n" +
         Hokkaido + ",1,C,3,,,1,2,3,4\x1A" + Hokkaido + ",1,D,4,,,1,2,3,4\r\n\x1A" +
         "garbage without fields\r\n");
    EXPECT_EQ(Main::CityCount, 4);
    EXPECT_EQ(CityNames[2], L"bx");
    EXPECT_EQ(CityNames[3], L"C");
    EXPECT_EQ(CityNames[4], L"D");
}

TEST_F(CityListTest, LastLineWithoutBreakIsLoaded) {
    Load(Header + Row(Hokkaido, 1, Sapporo, 1) + Hokkaido + ",1,E,5,,,1,2,3,4");
    EXPECT_EQ(Main::CityCount, 2);
    EXPECT_EQ(CityNames[2], L"E");
}

TEST_F(CityListTest, HeaderMayHoldAnything) {
    // The 0x1A ends the header line, so the row follows it directly; neither the byte order mark
    // nor the open quote reaches that row.
    Load("\xEF\xBB\xBF\"unterminated,,,\x1A" + Row(Hokkaido, 1, Sapporo, 1));
    EXPECT_EQ(Main::CityCount, 1);
    EXPECT_EQ(CityNames[1], L"札幌市");
}

TEST_F(CityListTest, NamesAreTrimmedButKeepIdeographicSpace) {
    // Blanks and tabs are trimmed inside the quotes too, but the ideographic space is part of the
    // name.
    Load(Header + "\t " + Hokkaido + " \t,1,\" " + IdeographicSpace + Sapporo +
         " \",1,,,1,2,3,4,1\r\n");
    EXPECT_EQ(PrefNames[1], L"北海道");
    EXPECT_EQ(CityNames[1], L"　札幌市");
}

TEST_F(CityListTest, QuotedNameKeepsCommasAndQuotes) {
    Load(Header + Hokkaido + ",1,\"a, \"\"b\"\" c\",1,,,1,2,3,4,1\r\n");
    EXPECT_EQ(Main::CityCount, 1);
    EXPECT_EQ(CityNames[1], L"a, \"b\" c");
}

TEST_F(CityListTest, UnquotedNameWithBlankShiftsLaterFields) {
    // The blank ends the unquoted name, so "Town" becomes field 3, the code, and each later field
    // moves up by one; the region, field 10, reads 9.
    Load(Header + Hokkaido + ",1,New Town,1234,x,5,6,7,8,9,1\r\n");
    EXPECT_EQ(CityNames[1], L"New");
    EXPECT_EQ(Cities[1].CityCode, 0); // "Town"
    EXPECT_EQ(Cities[1].Value1, 5);   // field 6 now holds what was meant for field 5
    EXPECT_EQ(Cities[1].Value4, 8);
    EXPECT_EQ(Prefs[1].Region, 9);
}

TEST_F(CityListTest, ContinuingRowNeedsTenFieldsStartingRowEleven) {
    // The second row stops at field 9. Its prefecture is already started, so the region in field
    // 10 is not needed.
    Load(Header + Row(Hokkaido, 1, Sapporo, 1) + Hokkaido + ",1,b,2,,,1,2,3,4\r\n");
    EXPECT_EQ(Main::CityCount, 2);
    EXPECT_EQ(CityNames[2], L"b");
}

TEST_F(CityListTest, NeighbouringPrefecturesWithOneNameMerge) {
    // A prefecture starts where the name changes, not the number, so the second row stays with
    // prefecture 1 and its region 5 is not taken.
    Load(Header + Row(Hokkaido, 1, "a", 1, 1) + Row(Hokkaido, 2, "b", 2, 5));
    EXPECT_EQ(Prefs[1].FirstCity, 1);
    EXPECT_EQ(Prefs[2].FirstCity, 3); // end marker after prefecture 1
    EXPECT_EQ(Cities[2].PrefNo, 2);   // stored, never used
    EXPECT_EQ(Prefs[2].Region, 0);
}

TEST_F(CityListTest, PrefectureInTwoRunsTakesTheLaterRun) {
    Prefs[2].FirstCity = 77;
    // The return to A sets its start to row 3. The marker 3 + 1 = 4 then goes behind A, the last
    // row's prefecture, into entry 2.
    Load(Header + Row("A", 1, "a1", 1) + Row("B", 2, "b1", 2) + Row("A", 1, "a2", 3));
    EXPECT_EQ(Main::CityCount, 3);
    EXPECT_EQ(Prefs[1].FirstCity, 3);
    EXPECT_EQ(Prefs[2].FirstCity, 4); // the end marker after prefecture 1 replaces B's start
}

TEST_F(CityListTest, EmptyFirstPrefectureNameStartsNone) {
    // The name trims to nothing, so the row is counted but number 7 starts no prefecture and its
    // entry keeps the zero from SetUp.
    Load(Header + " ,7,a,1,,,1,2,3,4,3\r\n");
    EXPECT_EQ(Main::CityCount, 1);
    EXPECT_EQ(Prefs[7].FirstCity, 0);
    EXPECT_EQ(Prefs[2].FirstCity, 2); // end marker after the initial prefecture 1
}

TEST_F(CityListTest, InvalidNumbersGivePartialValues) {
    // Digits count up to the first bad character, and 0x or $ marks hexadecimal: 1F is 16 + 15 =
    // 31. The sign of "-12a" is lost when the number breaks off, and "abc" gives 0.
    Load(Header + "A,1,a,0x1F,,,12a,-12a,$1F,abc,1\r\n");
    EXPECT_EQ(Cities[1].CityCode, 31);
    EXPECT_EQ(Cities[1].Value1, 12);
    EXPECT_EQ(Cities[1].Value2, 12);
    EXPECT_EQ(Cities[1].Value3, 31);
    EXPECT_EQ(Cities[1].Value4, 0);
}

TEST_F(CityListTest, ReloadGivesSameTablesWithTicksCleared) {
    const std::string bytes = Header + Row(Hokkaido, 1, Sapporo, 1) + Row(Aomori, 2, AomoriCity, 2);
    Load(bytes);
    // Set by hand, as ticks and a chosen prefecture would be, to show that the second load resets
    // them.
    Cities[1].Selected = 1;
    Cities[2].Selected = 1;
    CurrentPref = 2;
    Load(bytes);
    EXPECT_EQ(Cities[1].Selected, 0);
    EXPECT_EQ(Cities[2].Selected, 0);
    EXPECT_EQ(CurrentPref, 1);
    EXPECT_EQ(Prefs[3].FirstCity, 3);
}

TEST_F(CityListTest, RealSizeCatalogueLoads) {
    Load(BigCatalogue(MaxCities));
    EXPECT_EQ(Main::CityCount, MaxCities);
    EXPECT_EQ(CityNames[MaxCities], L"City1900");
    EXPECT_EQ(Cities[MaxCities].Value2, -1900);
    // 47 full prefectures of 40 rows take 1880 rows, so number 48 starts at 1881 and holds the
    // last 20; the marker follows in entry 49.
    EXPECT_EQ(Prefs[48].FirstCity, 1881);
    EXPECT_EQ(Prefs[49].FirstCity, 1901);
}
} // namespace
