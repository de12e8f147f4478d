#include "handoff/SelectionLines.h"

#include "runtime/Trim.h"

std::wstring SelectionHeaderLine(const std::wstring& regionField, const std::wstring& appDir,
                                 const std::wstring& workDir) {
    // A field of blanks, half- or full-width, looks empty to the user, so it is named as an
    // empty one is; a name keeps its ideographic spaces.
    const std::wstring region = Trim(regionField);
    const bool looksEmpty = region.find_first_not_of(L'\u3000') == std::wstring::npos;
    return (looksEmpty ? L"未入力" : region) + L"[" + appDir + L"][" + workDir + L"]";
}

std::wstring CityCodeField(int32_t cityCode) {
    constexpr size_t Width = 6;
    const std::wstring text = L"0" + std::to_wstring(cityCode);
    return text.size() > Width ? text.substr(text.size() - Width) : text;
}

std::wstring SelectionRowLine(const TCityRec& city, const std::wstring& name) {
    std::wstring line = CityCodeField(city.CityCode) + L" " + name;
    for (const int32_t value : {city.Value1, city.Value2, city.Value3, city.Value4})
        line += L" " + std::to_wstring(value);
    return line;
}
