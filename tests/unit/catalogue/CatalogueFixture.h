#pragma once
// Loads catalogue files written as bytes into a fresh program folder, starting from
// zeroed tables.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/TempFolder.h"

// Shift-JIS bytes of the names the fixtures use.
namespace Sjis {
inline const std::string Hokkaido = "\x96\x6B\x8A\x43\x93\xB9";   // 北海道
inline const std::string Sapporo = "\x8E\x44\x96\x79\x8E\x73";    // 札幌市
inline const std::string Hakodate = "\x94\x9F\x8A\xD9\x8E\x73";   // 函館市
inline const std::string Aomori = "\x90\xC2\x90\x58\x8C\xA7";     // 青森県
inline const std::string AomoriCity = "\x90\xC2\x90\x58\x8E\x73"; // 青森市
inline const std::string IdeographicSpace = "\x81\x40";
} // namespace Sjis

// One catalogue line: prefecture name and number, municipality name and code, two unread
// fields, four values and the region, ended by CR LF.
std::string Row(const std::string& pref, int prefNo, const std::string& city, int code,
                int region = 1, int v1 = 10, int v2 = 20, int v3 = 30, int v4 = 40);

// A catalogue of the given number of rows, spread over prefectures of 40 rows each.
std::string BigCatalogue(int rows);

inline const std::string Header = "pref,no,city,code,a,b,v1,v2,v3,v4,region\r\n";

class CatalogueFixture : public testing::Test {
protected:
    void SetUp() override;
    // Writes bytes as AppDir\System\CityList.csv and loads them.
    void Load(const std::string& bytes);
    // Same, expecting the load to fail; returns the error's message.
    std::wstring LoadFails(const std::string& bytes);

    TempFolder folder_;
};
