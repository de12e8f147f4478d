/*
 * Strips characters up to U+0020 from both ends of a text; TrimView finds the bounds and Trim
 * copies what lies between.
 */
#include "runtime/Trim.h"

#include <cstdint>

bool IsBlankOrControl(wchar_t c) {
    return static_cast<uint32_t>(c) <= 0x20;
}

std::wstring_view TrimView(std::wstring_view text) {
    size_t first = 0;
    size_t last = text.size();
    while (first < last && IsBlankOrControl(text[first]))
        ++first;
    // When the text is all blanks, first has already reached last, so this loop does nothing and
    // the view is empty.
    while (last > first && IsBlankOrControl(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

std::wstring Trim(std::wstring_view text) {
    return std::wstring(TrimView(text));
}
