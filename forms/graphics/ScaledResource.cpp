/*
 * At 100 percent nothing is looked up; otherwise the suffixed name is returned only when found,
 * and the plain name unchecked.
 */
#include "forms/graphics/ScaledResource.h"

#include "forms/graphics/DpiScale.h"

std::wstring ScaledResourceName(const wchar_t* name, const wchar_t* type, int dpi) {
    const int percent = ArtworkScaling(dpi);
    if (percent == 100) return name;
    const std::wstring scaled = std::wstring(name) + L"_" + std::to_wstring(percent);
    return FindResourceW(GetModuleHandleW(nullptr), scaled.c_str(), type) ? scaled : name;
}
