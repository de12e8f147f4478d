#include "runtime/AnsiCodec.h"

// Native builds have no ANSI code page: each byte stands for the code point of its value.
void AnsiToWide(std::string_view bytes, std::wstring& out) {
    out.clear();
    for (unsigned char b : bytes)
        out += static_cast<wchar_t>(b);
}

std::wstring AnsiToWide(std::string_view bytes) {
    std::wstring out;
    AnsiToWide(bytes, out);
    return out;
}

std::string WideToAnsi(std::wstring_view text) {
    std::string out;
    out.reserve(text.size());
    for (wchar_t c : text)
        out += static_cast<unsigned>(c) < 0x100 ? static_cast<char>(c) : '?';
    return out;
}

bool AnsiHoldsExactly(std::wstring_view text) {
    for (wchar_t c : text)
        if (static_cast<unsigned>(c) >= 0x100) return false;
    return true;
}
