/*
 * Supplies the forms that take no code page by asking AnsiCodePage on each call, so no code page
 * is remembered here.
 */
#include "runtime/AnsiCodec.h"

void AnsiToWide(std::string_view bytes, std::wstring& out) {
    DecodeText(bytes, AnsiCodePage(), out);
}

std::wstring AnsiToWide(std::string_view bytes) {
    std::wstring out;
    AnsiToWide(bytes, out);
    return out;
}

std::string WideToAnsi(std::wstring_view text) {
    return EncodeText(text, AnsiCodePage());
}

bool AnsiHoldsExactly(std::wstring_view text) {
    return HoldsExactly(text, AnsiCodePage());
}
