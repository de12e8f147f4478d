#pragma once
// Splits one catalogue line into fields: comma-delimited, double-quoted fields with doubled
// quotes inside, blanks (U+0001..U+0020) separating fields, U+0000 ending the line.
#include <string>
#include <string_view>
#include <vector>

// Replaces the content of fields with the fields of line.
void SplitFields(std::wstring_view line, std::vector<std::wstring>& fields);
