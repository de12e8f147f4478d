#pragma once
// The selection file's line layout. Pure text rules over UTF-16, no file access, so that
// they build natively as well.
#include <cstdint>
#include <string>

#include "catalogue/CityCalc.h"

// The header: the region name, then "[" AppDir "][" WorkDir "]". An empty field gives
// "未入力"; any other field is trimmed, so a field of blanks gives an empty name.
std::wstring SelectionHeaderLine(const std::wstring& regionField, const std::wstring& appDir,
                                 const std::wstring& workDir);

// "0" followed by the code in decimal, cut to its last six characters.
std::wstring CityCodeField(int32_t cityCode);

// The code field, the name and the four values, separated by single spaces.
std::wstring SelectionRowLine(const TCityRec& city, const std::wstring& name);
