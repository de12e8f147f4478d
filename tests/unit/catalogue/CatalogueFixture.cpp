/*
 * Builds catalogue text and loads it through the real LoadCityList, which reads the file below
 * Main::AppDir. The tables are globals shared by the tests, so SetUp clears them and points AppDir
 * at this test's own folder before Load or LoadFails runs.
 */
#include "tests/unit/catalogue/CatalogueFixture.h"

#include "catalogue/CityCalc.h"
#include "catalogue/MainVars.h"
#include "runtime/Exception.h"
#include "tests/support/Raised.h"

using namespace CityCalc;

// The region comes before the values in the parameters but is written last, as field 10 counted
// from 0.
std::string Row(const std::string& pref, int prefNo, const std::string& city, int code, int region,
                int v1, int v2, int v3, int v4) {
    return pref + "," + std::to_string(prefNo) + "," + city + "," + std::to_string(code) + ",x,y," +
           std::to_string(v1) + "," + std::to_string(v2) + "," + std::to_string(v3) + "," +
           std::to_string(v4) + "," + std::to_string(region) + "\r\n";
}

std::string BigCatalogue(int rows) {
    std::string bytes = Header;
    for (int i = 1; i <= rows; ++i) {
        // Rows 1 to 40 give prefecture 1 and row 41 gives 2; the regions cycle through 1 to 7.
        const int pref = (i - 1) / 40 + 1;
        bytes += Row("Pref" + std::to_string(pref), pref, "City" + std::to_string(i), 10000 + i,
                     (pref - 1) % 7 + 1, i, -i, 0, 7);
    }
    return bytes;
}

void CatalogueFixture::SetUp() {
    for (int i = 1; i <= MaxCities; ++i) {
        Cities[i] = TCityRec{};
        CityNames[i].clear();
    }
    for (int i = 1; i <= MaxPrefs; ++i) {
        Prefs[i] = TPrefRec{};
        PrefNames[i].clear();
    }
    CurrentPref = 0;
    Main::CityCount = 0;
    Main::AppDir = folder_.Path();
}

void CatalogueFixture::Load(const std::string& bytes) {
    folder_.Write(L"System\\CityList.csv", bytes);
    LoadCityList();
}

std::wstring CatalogueFixture::LoadFails(const std::string& bytes) {
    const auto e = Raised<Exception>([&] { Load(bytes); });
    // Does not stop the test, which goes on with an empty message.
    if (!e) ADD_FAILURE() << "the load did not fail";
    return e ? e->Message() : std::wstring();
}
