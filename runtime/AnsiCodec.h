#pragma once
// Conversion between UTF-16 and the system's ANSI code page (932 on a Japanese system).
// On Windows this is the platform's standard conversion; native builds use a stand-in
// that maps each byte to the code point of the same value, enough for the fuzz targets.
#include <string>
#include <string_view>

std::wstring AnsiToWide(std::string_view bytes);
// The same into out, reusing its storage.
void AnsiToWide(std::string_view bytes, std::wstring& out);
// A character the code page cannot hold becomes its best-fit equivalent or the code
// page's default character: no flags and no default character of our own.
std::string WideToAnsi(std::wstring_view text);
// Whether the code page holds the text exactly: no best-fit stand-in, no default character.
bool AnsiHoldsExactly(std::wstring_view text);
