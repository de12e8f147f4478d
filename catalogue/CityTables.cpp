/*
 * Defines the catalogue tables that LoadCityList fills and the selection dialog reads and ticks.
 */
#include "catalogue/CityCalc.h"

namespace CityCalc {
TCheckedArray<TCityRec, 1, MaxCities> Cities;
TCheckedArray<std::wstring, 1, MaxCities> CityNames;
TCheckedArray<std::wstring, 1, MaxPrefs> PrefNames;
TCheckedArray<TPrefRec, 1, MaxPrefs> Prefs;
// Outside the 1-based tables until LoadCityList sets it to 1.
int32_t CurrentPref = 0;
} // namespace CityCalc
