#include "runtime/AnsiCodec.h"

// Native builds have no ANSI code page: each byte stands for the code point of its value,
// whatever the code page.
uint32_t AnsiCodePage() {
    return 0;
}

void DecodeText(std::string_view bytes, uint32_t, std::wstring& out) {
    out.clear();
    for (unsigned char b : bytes)
        out += static_cast<wchar_t>(b);
}

std::string EncodeText(std::wstring_view text, uint32_t) {
    std::string out;
    out.reserve(text.size());
    for (wchar_t c : text)
        out += static_cast<unsigned>(c) < 0x100 ? static_cast<char>(c) : '?';
    return out;
}

bool HoldsExactly(std::wstring_view text, uint32_t) {
    for (wchar_t c : text)
        if (static_cast<unsigned>(c) >= 0x100) return false;
    return true;
}
