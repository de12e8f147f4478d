/*
 * Formats the header and row texts without line ends; SelectionRowLine takes its first field from
 * CityCodeField.
 */
#include "handoff/SelectionLines.h"

#include "runtime/Trim.h"

std::wstring SelectionHeaderLine(const std::wstring& regionField, const std::wstring& appDir,
                                 const std::wstring& workDir) {
    // The emptiness test comes before trimming.
    const std::wstring region = regionField.empty() ? L"未入力" : Trim(regionField);
    return region + L"[" + appDir + L"][" + workDir + L"]";
}

std::wstring CityCodeField(int32_t cityCode) {
    constexpr size_t Width = 6;
    const std::wstring text = L"0" + std::to_wstring(cityCode);
    // Code 1234 gives "01234", which is kept whole without further padding; 13101 gives "013101";
    // 123456 gives "0123456", cut to "123456".
    return text.size() > Width ? text.substr(text.size() - Width) : text;
}

std::wstring SelectionRowLine(const TCityRec& city, const std::wstring& name) {
    std::wstring line = CityCodeField(city.CityCode) + L" " + name;
    for (const int32_t value : {city.Value1, city.Value2, city.Value3, city.Value4})
        line += L" " + std::to_wstring(value);
    return line;
}
