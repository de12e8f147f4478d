#pragma once
// Trimming removes U+0000..U+0020 from both ends; other white space (U+3000) stays.
#include <string>
#include <string_view>

std::wstring Trim(std::wstring_view text);
// The trimmed part of text, without copying.
std::wstring_view TrimView(std::wstring_view text);
bool IsBlankOrControl(wchar_t c);
