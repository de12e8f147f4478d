#pragma once
// Conversion between UTF-16 and the system's ANSI code page (932 on a Japanese system,
// 65001 where Windows is set to use UTF-8 for worldwide language support). On Windows
// this is the platform's standard conversion; native builds use a stand-in that maps each
// byte to the code point of the same value, enough for the fuzz targets.
#include <cstdint>
#include <string>
#include <string_view>

// The code page of text files, as Windows reports it.
uint32_t AnsiCodePage();

// The rules for a code page given; the forms below them use the system's.
// Text that is not valid UTF-8 where the code page is UTF-8 is read as code page 932,
// the code page the catalogue ships in.
void DecodeText(std::string_view bytes, uint32_t codePage, std::wstring& out);
// A character the code page cannot hold becomes its best-fit equivalent or the code
// page's default character: no flags and no default character of our own.
std::string EncodeText(std::wstring_view text, uint32_t codePage);
// Whether the code page holds the text exactly: no best-fit stand-in, no default
// character, no unpaired surrogate, and the same text when read back.
bool HoldsExactly(std::wstring_view text, uint32_t codePage);

std::wstring AnsiToWide(std::string_view bytes);
// The same into out, reusing its storage.
void AnsiToWide(std::string_view bytes, std::wstring& out);
std::string WideToAnsi(std::wstring_view text);
bool AnsiHoldsExactly(std::wstring_view text);
