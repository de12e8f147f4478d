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
extern CheckedArray<TCityRec, 1, MaxCities> Cities;
extern CheckedArray<std::wstring, 1, MaxCities> CityNames;
extern CheckedArray<std::wstring, 1, MaxPrefs> PrefNames;
extern CheckedArray<TPrefRec, 1, MaxPrefs> Prefs;
// The prefecture whose municipalities the selection dialog's check list holds.
extern int32_t CurrentPref;

// Reads AppDir\System\CityList.csv into the tables.
void LoadCityList();
} // namespace CityCalc
