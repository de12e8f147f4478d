#include <gtest/gtest.h>

#include <windows.h>

#include <ostream>

#include "catalogue/CityCalc.h"
#include "catalogue/MainVars.h"
#include "runtime/Exception.h"
#include "runtime/HandleWin32.h"
#include "tests/support/Raised.h"
#include "tests/unit/catalogue/CatalogueFixture.h"

using namespace CityCalc;

namespace {
const std::wstring NotFound = L"ファイルが見つかりません";
const std::wstring BadName = L"ファイル名の指定が間違っています";
const std::wstring Denied = L"ファイルへのアクセスが拒否されました";
const std::wstring Range = L"範囲チェックエラー";

std::wstring ListIndex(int field) {
    return L"リストのインデックスが範囲を超えています (" + std::to_wstring(field) + L")";
}

std::wstring LoadError() {
    const auto e = Raised<Exception>([] { LoadCityList(); });
    return e ? e->Message() : L"(no error)";
}

struct MissingFieldCase {
    const char* name;
    std::string line;
    int field;
};

// A case prints as its name where GoogleTest shows the parameter.
void PrintTo(const MissingFieldCase& c, std::ostream* os) {
    *os << c.name;
}

// Starts from a completed earlier load, whose counters a failing load must leave alone;
// its parameterised tests take a row that lacks a field.
class CityListFailureTest : public CatalogueFixture,
                            public testing::WithParamInterface<MissingFieldCase> {
protected:
    void SetUp() override {
        CatalogueFixture::SetUp();
        Load(Header + Row("Old", 1, "old1", 1) + Row("Old", 1, "old2", 2) +
             Row("Old2", 2, "old3", 3));
        CurrentPref = 2; // as the dialog may leave it
    }
    // The row count, the current prefecture and the end marker are written only at the end.
    void ExpectCountersKept() const {
        EXPECT_EQ(Main::CityCount, 3);
        EXPECT_EQ(CurrentPref, 2);
    }
    void ExpectEndMarkerKept() const { EXPECT_EQ(Prefs[3].FirstCity, 4); }
    std::wstring CsvPath() const { return folder_.Path() + L"\\System\\CityList.csv"; }
};

TEST_F(CityListFailureTest, MissingFileOrFolderTouchesNoTable) {
    DeleteFileW(CsvPath().c_str());
    EXPECT_EQ(LoadError(), NotFound);
    Main::AppDir = folder_.Path() + L"\\elsewhere";
    EXPECT_EQ(LoadError(), BadName);
    EXPECT_EQ(CityNames[1], L"old1");
    ExpectCountersKept();
    ExpectEndMarkerKept();
}

TEST_F(CityListFailureTest, NameOf260CharactersFailsBeforeOpening) {
    // AppDir + "\System\CityList.csv" adds 20 characters.
    for (const size_t length : {259u, 260u}) {
        std::wstring dir = folder_.Path();
        while (dir.size() < length - 20) {
            dir += L"\\" + std::wstring(std::min<size_t>(100, length - 21 - dir.size()), L'd');
        }
        ASSERT_EQ(dir.size(), length - 20);
        TempFolder().Write(L"unused", ""); // keeps the temporary folders apart
        const std::wstring relative = dir.substr(folder_.Path().size() + 1);
        folder_.Write(relative + L"\\System\\CityList.csv", Header + Row("P", 1, "c", 1));
        Main::AppDir = dir;
        if (length == 259) {
            LoadCityList();
            EXPECT_EQ(Main::CityCount, 1);
        } else {
            Main::CityCount = 3;
            EXPECT_EQ(LoadError(), BadName);
            EXPECT_EQ(Main::CityCount, 3);
        }
    }
}

TEST_F(CityListFailureTest, AccessDeniedAndSharingViolation) {
    // A folder where the file should be cannot be opened as a file: access denied.
    DeleteFileW(CsvPath().c_str());
    CreateDirectoryW(CsvPath().c_str(), nullptr);
    EXPECT_EQ(LoadError(), Denied);
    RemoveDirectoryW(CsvPath().c_str());

    // Another program writing the file: the reader shares with readers only.
    folder_.Write(L"System\\CityList.csv", Header + Row("P", 1, "c", 1));
    UniqueFile writer(CreateFileW(CsvPath().c_str(), GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                  nullptr));
    ASSERT_TRUE(writer);
    EXPECT_EQ(LoadError(), L"I/O エラー 32");
    writer.reset();
    ExpectCountersKept();
    ExpectEndMarkerKept();
}

TEST_P(CityListFailureTest, NamesTheFirstMissingField) {
    EXPECT_EQ(LoadFails(Header + Row("New", 1, "new1", 11) + GetParam().line),
              ListIndex(GetParam().field));
    EXPECT_EQ(CityNames[1], L"new1"); // earlier rows stay
    EXPECT_EQ(PrefNames[1], L"New");
    ExpectCountersKept();
    ExpectEndMarkerKept();
    // The file is closed again: it can be opened without any sharing.
    UniqueFile h(CreateFileW(CsvPath().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                             OPEN_EXISTING, 0, nullptr));
    EXPECT_TRUE(h);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CityListFailureTest,
    testing::Values(MissingFieldCase{"FileEndsWithEmptyLine", "\r\n", 1},
                    MissingFieldCase{"BlanksOnly", " \t \r\n", 1},
                    MissingFieldCase{"NameOnly", "New\r\n", 1},
                    MissingFieldCase{"NoCode", "New,1,c\r\n", 3},
                    MissingFieldCase{"UnterminatedQuote", "New,1,\"c,1,,,1,2,3,4\r\n", 3},
                    MissingFieldCase{"NoValue1", "New,1,c,5,,\r\n", 6},
                    MissingFieldCase{"NoValue2", "New,1,c,5,,,1\r\n", 7},
                    MissingFieldCase{"NoValue3", "New,1,c,5,,,1,2\r\n", 8},
                    MissingFieldCase{"NoValue4", "New,1,c,5,,,1,2,3\r\n", 9},
                    MissingFieldCase{"NewPrefectureWithoutRegion", "Other,2,c,5,,,1,2,3,4\r\n", 10},
                    MissingFieldCase{"EofBeforeLineBreak", "New,1,c,5,,,1,2,3,4\x1A\r\n", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CityListFailureTest, FieldsReadBeforeTheMissingOneStay) {
    EXPECT_EQ(LoadFails(Header + "New,1,c,5,,,1,2\r\n"), ListIndex(8));
    EXPECT_EQ(Cities[1].CityCode, 5);
    EXPECT_EQ(Cities[1].Value1, 1);
    EXPECT_EQ(Cities[1].Value2, 2);
    EXPECT_EQ(CityNames[1], L"old1"); // field 2 comes after the values
}

TEST_F(CityListFailureTest, Row1901IsARangeError) {
    EXPECT_EQ(LoadFails(BigCatalogue(MaxCities + 1)), Range);
    EXPECT_EQ(CityNames[MaxCities], L"City1900");
    EXPECT_EQ(Prefs[49].FirstCity, 0); // no end marker
    ExpectCountersKept();
}

TEST_F(CityListFailureTest, PrefectureNumberOutsideTheTable) {
    for (const int number : {0, 51, -1}) {
        EXPECT_EQ(LoadFails(Header + Row("New", number, "bad", 9, 4)), Range) << number;
        EXPECT_EQ(CityNames[1], L"bad"); // the row's own fields are stored
        EXPECT_EQ(Cities[1].PrefNo, number);
        EXPECT_EQ(PrefNames[1], L"Old"); // its prefecture is not
        ExpectCountersKept();
        ExpectEndMarkerKept();
    }
}

TEST_F(CityListFailureTest, LastPrefecture50HasNoRoomForTheEndMarker) {
    EXPECT_EQ(LoadFails(Header + Row("New", 1, "a", 1) + Row("Last", 50, "z", 2, 7)), Range);
    EXPECT_EQ(PrefNames[50], L"Last");
    EXPECT_EQ(Prefs[50].FirstCity, 2);
    EXPECT_EQ(CityNames[2], L"z");
    ExpectCountersKept();
    ExpectEndMarkerKept();
}
} // namespace
