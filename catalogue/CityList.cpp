/*
 * Numbers the catalogue rows from 1 and opens a prefecture entry wherever the name in field 0
 * changes. ShowCities ends prefecture k where entry k + 1 starts, so rows must come grouped, with
 * prefecture numbers rising by one.
 */
#include "catalogue/CityCalc.h"
#include "catalogue/FieldList.h"
#include "catalogue/IntConversion.h"
#include "catalogue/MainVars.h"
#include "runtime/CheckedInt.h"
#include "runtime/TextFileReader.h"
#include "runtime/Trim.h"

namespace CityCalc {
void LoadCityList() {
    TTextFileReader file(Main::AppDir + L"\\System\\CityList.csv");
    TFieldList fields;
    file.ReadLine(); // the header line is read without looking at it

    int32_t n = 0;
    std::wstring previousPref;
    int32_t p = 1;
    while (!file.Eof()) {
        fields.Split(file.ReadLine());
        n = CheckedAdd(n, 1);
        const int32_t prefNo = FieldToInt(fields[1]);
        TCityRec& city = Cities[n];
        city.PrefNo = prefNo;
        city.CityCode = FieldToInt(fields[3]);
        city.Value1 = FieldToInt(fields[6]);
        city.Value2 = FieldToInt(fields[7]);
        city.Value3 = FieldToInt(fields[8]);
        city.Value4 = FieldToInt(fields[9]);
        city.Selected = 0;
        CityNames[n].assign(TrimView(fields[2]));

        const std::wstring_view prefName = TrimView(fields[0]);
        if (prefName != previousPref) {
            p = city.PrefNo;
            PrefNames[p].assign(prefName);
            Prefs[p].Region = FieldToInt(fields[10]);
            Prefs[p].FirstCity = n;
            previousPref.assign(prefName);
        }
    }
    // End marker for the last prefecture: with p = 47 and n = 1800, Prefs[48].FirstCity becomes
    // 1801, so ShowCities(47) stops at row 1800.
    Prefs[CheckedAdd(p, 1)].FirstCity = CheckedAdd(n, 1);
    // Set only after the last line, so a load that throws keeps the earlier count.
    Main::CityCount = n;
    CurrentPref = 1;
}
} // namespace CityCalc
