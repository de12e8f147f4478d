#pragma once
// UTF-16 to UTF-8, for std::exception::what() and test output only; files use the ANSI code page.
#include <string>
#include <string_view>

std::string WideToUtf8(std::wstring_view text);
