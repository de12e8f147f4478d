#include "catalogue/CityCalc.h"

namespace CityCalc {
CheckedArray<TCityRec, 1, MaxCities> Cities;
CheckedArray<std::wstring, 1, MaxCities> CityNames;
CheckedArray<std::wstring, 1, MaxPrefs> PrefNames;
CheckedArray<TPrefRec, 1, MaxPrefs> Prefs;
int32_t CurrentPref = 0;
} // namespace CityCalc
