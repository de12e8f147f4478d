// The shipped catalogue data/System/CityList.csv, read where it lies by the program's own
// loader: every municipality of Japan, in the regions the dialog offers, with names and
// codes that come back unchanged from code page 932 and the selection file's code rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "catalogue/CityCalc.h"
#include "catalogue/FieldList.h"
#include "catalogue/IntConversion.h"
#include "catalogue/MainVars.h"
#include "handoff/SelectionLines.h"
#include "runtime/AnsiCodec.h"
#include "runtime/LineSplitter.h"
#include "tests/unit/catalogue/CatalogueFixture.h"

using namespace CityCalc;

namespace {
constexpr int32_t Municipalities = 1750;
constexpr int32_t Prefectures = 47;
constexpr int32_t Regions = 7;
// The prefecture buttons of the dialog.
constexpr int PrefButtons = 11;

class ShippedCatalogueTest : public CatalogueFixture {
protected:
    void SetUp() override {
        CatalogueFixture::SetUp();
        Main::AppDir = ShippedData;
        LoadCityList();
    }
    static int32_t RowsOf(int32_t pref) {
        return Prefs[pref + 1].FirstCity - Prefs[pref].FirstCity;
    }

    const std::wstring ShippedData = L"" SHIPPED_DATA_DIR;
};

// JIS X 0402: weights 6 to 2 over the first five digits; 11 less the sum's rest mod 11,
// its last digit.
bool HasItsCheckDigit(std::wstring_view code) {
    int sum = 0;
    for (size_t i = 0; i < 5; ++i)
        sum += (code[i] - L'0') * static_cast<int>(6 - i);
    return code[5] - L'0' == (11 - sum % 11) % 10;
}

bool IsKanjiOrKana(wchar_t c) {
    return (c >= L'\u4E00' && c <= L'\u9FFF') || (c >= L'\u3041' && c <= L'\u3096') ||
           (c >= L'\u30A1' && c <= L'\u30F6') || c == L'々' || c == L'ー';
}

TEST_F(ShippedCatalogueTest, LoadsEveryMunicipalityOfTheFortySevenPrefectures) {
    EXPECT_EQ(Main::CityCount, Municipalities);
    EXPECT_EQ(Prefs[1].FirstCity, 1);
    EXPECT_EQ(Prefs[Prefectures + 1].FirstCity, Municipalities + 1); // end marker
    EXPECT_EQ(PrefNames[Prefectures + 1], L"");
    for (int32_t p = 1; p <= Prefectures; ++p) {
        SCOPED_TRACE(p);
        ASSERT_GT(RowsOf(p), 0);
        for (int32_t i = Prefs[p].FirstCity; i < Prefs[p + 1].FirstCity; ++i)
            ASSERT_EQ(Cities[i].PrefNo, p) << i;
    }

    const struct {
        int32_t pref;
        const wchar_t* prefName;
        int32_t rows;
        const wchar_t* first;
        int32_t code;
        int32_t values[4];
    } prefectures[] = {
        {1, L"北海道", 179, L"札幌市", 11002, {1, 10, 1, 0}},
        {13, L"東京都", 62, L"千代田区", 131016, {4, 0, 13, 0}},
        {27, L"大阪府", 43, L"大阪市", 271004, {1, 24, 27, 0}},
        {47, L"沖縄県", 41, L"那覇市", 472018, {1, 0, 47, 0}},
    };
    for (const auto& expected : prefectures) {
        SCOPED_TRACE(expected.pref);
        EXPECT_EQ(PrefNames[expected.pref], expected.prefName);
        EXPECT_EQ(RowsOf(expected.pref), expected.rows);
        const int32_t i = Prefs[expected.pref].FirstCity;
        EXPECT_EQ(CityNames[i], expected.first);
        const TCityRec& row = Cities[i];
        EXPECT_EQ(row.CityCode, expected.code);
        const int32_t values[4] = {row.Value1, row.Value2, row.Value3, row.Value4};
        EXPECT_TRUE(std::equal(values, values + 4, expected.values));
    }
    EXPECT_EQ(CityNames[Municipalities], L"与那国町");
}

// 値2 is the number of wards of the nineteen designated cities of 1 October 2010, the
// catalogue's day (浜松市 with its seven wards before the reorganisation of 2024, 熊本市 not
// yet designated), and 0 on every other row.
TEST_F(ShippedCatalogueTest, DesignatedCitiesHoldTheirWardCountsOfTheCataloguesDay) {
    const struct {
        const wchar_t* name;
        int32_t code;
        int32_t wards;
    } designated[] = {
        {L"札幌市", 11002, 10},   {L"仙台市", 41009, 5},     {L"さいたま市", 111007, 10},
        {L"千葉市", 121002, 6},   {L"横浜市", 141003, 18},   {L"川崎市", 141305, 7},
        {L"相模原市", 141500, 3}, {L"新潟市", 151009, 8},    {L"静岡市", 221007, 3},
        {L"浜松市", 221309, 7},   {L"名古屋市", 231002, 16}, {L"京都市", 261009, 11},
        {L"大阪市", 271004, 24},  {L"堺市", 271403, 7},      {L"神戸市", 281000, 9},
        {L"岡山市", 331007, 4},   {L"広島市", 341002, 8},    {L"北九州市", 401005, 7},
        {L"福岡市", 401307, 7},
    };
    int found = 0;
    for (int32_t i = 1; i <= Main::CityCount; ++i) {
        const auto* city =
            std::find_if(std::begin(designated), std::end(designated),
                         [&](const auto& d) { return d.code == Cities[i].CityCode; });
        SCOPED_TRACE(testing::PrintToString(CityNames[i]));
        if (city == std::end(designated)) {
            EXPECT_EQ(Cities[i].Value2, 0);
            continue;
        }
        ++found;
        EXPECT_EQ(CityNames[i], city->name);
        EXPECT_EQ(Cities[i].Value2, city->wards);
    }
    EXPECT_EQ(found, static_cast<int>(std::size(designated)));
}

TEST_F(ShippedCatalogueTest, EveryPrefectureIsInItsRegionAndEveryRegionFitsTheButtons) {
    // The first prefecture of each region, and one past the last prefecture.
    const int32_t firstOfRegion[Regions + 1] = {1, 2, 8, 15, 24, 31, 40, Prefectures + 1};
    for (int32_t r = 1; r <= Regions; ++r) {
        SCOPED_TRACE(r);
        for (int32_t p = firstOfRegion[r - 1]; p < firstOfRegion[r]; ++p)
            EXPECT_EQ(Prefs[p].Region, r) << p;
        int count = 0;
        for (int32_t p = 1; p <= MaxPrefs; ++p)
            count += Prefs[p].Region == r ? 1 : 0;
        EXPECT_GE(count, 1);
        EXPECT_LE(count, PrefButtons);
    }
}

TEST_F(ShippedCatalogueTest, PrefectureNamesAreUnique) {
    // The dialog finds a prefecture by its button's caption, and neighbouring prefectures
    // of one name would merge in the loader.
    std::set<std::wstring> names;
    for (int32_t p = 1; p <= Prefectures; ++p)
        names.insert(PrefNames[p]);
    EXPECT_EQ(names.size(), static_cast<size_t>(Prefectures));
    EXPECT_EQ(names.count(L""), 0u);
}

TEST_F(ShippedCatalogueTest, NamesComeBackFromCodePage932Exactly) {
    std::vector<std::wstring> names;
    for (int32_t i = 1; i <= Main::CityCount; ++i)
        names.push_back(CityNames[i]);
    for (int32_t p = 1; p <= Prefectures; ++p)
        names.push_back(PrefNames[p]);
    for (const std::wstring& name : names) {
        EXPECT_TRUE(AnsiHoldsExactly(name)) << testing::PrintToString(name);
        EXPECT_EQ(AnsiToWide(WideToAnsi(name)), name);
        // Bytes decoded with another code page than they were written in show other
        // characters.
        EXPECT_TRUE(!name.empty() && std::all_of(name.begin(), name.end(), IsKanjiOrKana))
            << testing::PrintToString(name);
    }
}

// Every line read as the loader reads it: eleven fields, none broken apart, bytes that the
// program writes back unchanged, and a code that the selection file's rule gives back.
TEST_F(ShippedCatalogueTest, EveryLineIsElevenFieldsWithASixDigitCodeThatComesBack) {
    const std::string bytes = ReadBytes(ShippedData + L"\\System\\CityList.csv");
    TLineSplitter lines(bytes);
    std::string line;
    lines.ReadLine(line);
    EXPECT_EQ(AnsiToWide(line),
              L"都道府県名,都道府県番号,市町村名,市町村コード,よみ,備考,値1,値2,値3,値4,地方番号");

    TFieldList fields;
    int32_t i = 0;
    while (!lines.AtEnd()) {
        lines.ReadLine(line);
        ++i;
        SCOPED_TRACE(i);
        const std::wstring text = AnsiToWide(line);
        EXPECT_EQ(WideToAnsi(text), line);
        fields.Split(text);
        ASSERT_EQ(fields.Count(), 11);
        ASSERT_LE(i, Municipalities);
        EXPECT_EQ(fields[2], CityNames[i]);

        const std::wstring_view code = fields[3];
        ASSERT_EQ(code.size(), 6u);
        ASSERT_EQ(code.find_first_not_of(L"0123456789"), std::wstring_view::npos);
        EXPECT_TRUE(HasItsCheckDigit(code)) << testing::PrintToString(std::wstring(code));
        EXPECT_EQ(FieldToInt(code.substr(0, 2)), Cities[i].PrefNo);
        EXPECT_EQ(CityCodeField(Cities[i].CityCode), code);

        // The kind is the name's last character; the region is on every row.
        EXPECT_TRUE(fields[5].size() == 1 && CityNames[i].ends_with(fields[5]));
        EXPECT_NE(std::wstring_view(L"市町村区").find(fields[5]), std::wstring_view::npos);
        EXPECT_EQ(FieldToInt(fields[10]), Prefs[Cities[i].PrefNo].Region);
    }
    EXPECT_EQ(i, Municipalities);
    // CR LF ends every line, the last one included.
    size_t breaks = 0, crlf = 0;
    for (size_t k = 0; k < bytes.size(); ++k)
        if (bytes[k] == '\n') {
            ++breaks;
            crlf += k > 0 && bytes[k - 1] == '\r' ? 1 : 0;
        }
    EXPECT_EQ(breaks, static_cast<size_t>(Municipalities + 1));
    EXPECT_EQ(crlf, breaks);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
}
} // namespace
