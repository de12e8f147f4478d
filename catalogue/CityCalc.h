#pragma once
// Unit CityCalc: the municipality catalogue tables and the routines that fill them.
// The tables live for the whole program, start zeroed and are never resized.
#include <cstdint>
#include <string>

#include "runtime/CheckedArray.h"

constexpr int32_t MaxCities = 1900;
constexpr int32_t MaxPrefs = 50;

struct TCityRec {
    int32_t PrefNo;
    int32_t CityCode;
    int32_t Value1;
    int32_t Value2;
    int32_t Value3;
    int32_t Value4;
    int32_t Selected; // 1 when ticked
};

struct TPrefRec {
    int32_t Region;    // 1..7; 0 where no load has filled the entry
    int32_t FirstCity; // index in Cities of the prefecture's first row
};

namespace CityCalc {
extern TCheckedArray<TCityRec, 1, MaxCities> Cities;
extern TCheckedArray<std::wstring, 1, MaxCities> CityNames;
extern TCheckedArray<std::wstring, 1, MaxPrefs> PrefNames;
extern TCheckedArray<TPrefRec, 1, MaxPrefs> Prefs;
// The prefecture whose municipalities the selection dialog's check list holds.
extern int32_t CurrentPref;

// Reads AppDir\System\CityList.csv into the tables.
void LoadCityList();

// Fills the selection dialog's check list with the municipalities of prefecture k, in
// catalogue order, each ticked exactly when its row is selected. The list is cleared
// once k is known to be a prefecture entry, before k + 1 is looked up.
void ShowCities(int32_t k);
// Copies the tick of every check-list item j into Cities[Prefs[k].FirstCity + j].Selected.
// Meaningful only on a list that ShowCities(k) filled.
void StoreChecks(int32_t k);
} // namespace CityCalc
