#include <windows.h>

#include "runtime/AnsiCodec.h"
#include "runtime/CheckedInt.h"

namespace {
constexpr uint32_t ShiftJis = 932;

// MB_ERR_INVALID_CHARS is refused by a few code pages that are never a system's ANSI one.
bool Decodes(std::string_view bytes, uint32_t codePage, DWORD flags, std::wstring& out) {
    // N bytes never decode to more than N UTF-16 units, so one call does.
    const int32_t inLength = CheckedCount(bytes.size());
    out.resize(bytes.size());
    const int n =
        MultiByteToWideChar(codePage, flags, bytes.data(), inLength, out.data(), inLength);
    out.resize(static_cast<size_t>(n > 0 ? n : 0));
    return n > 0;
}
} // namespace

uint32_t AnsiCodePage() {
    return GetACP();
}

void DecodeText(std::string_view bytes, uint32_t codePage, std::wstring& out) {
    out.clear();
    if (bytes.empty()) return;
    if (codePage == CP_UTF8) {
        if (Decodes(bytes, CP_UTF8, MB_ERR_INVALID_CHARS, out)) return;
        codePage = ShiftJis;
    }
    Decodes(bytes, codePage, 0, out);
}

std::string EncodeText(std::wstring_view text, uint32_t codePage) {
    if (text.empty()) return {};
    const int32_t inLength = CheckedCount(text.size());
    const int n =
        WideCharToMultiByte(codePage, 0, text.data(), inLength, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
    if (n > 0)
        WideCharToMultiByte(codePage, 0, text.data(), inLength, out.data(), n, nullptr, nullptr);
    return out;
}

bool HoldsExactly(std::wstring_view text, uint32_t codePage) {
    if (text.empty()) return true;
    const int32_t inLength = CheckedCount(text.size());
    // UTF-8 holds every character; it refuses the best-fit flag and the used-default
    // question, and only an unpaired surrogate fails it.
    const bool utf8 = codePage == CP_UTF8;
    const DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    BOOL* askDefault = utf8 ? nullptr : &usedDefault;
    const int n = WideCharToMultiByte(codePage, flags, text.data(), inLength, nullptr, 0, nullptr,
                                      askDefault);
    if (n <= 0 || usedDefault) return false;
    std::string bytes(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(codePage, flags, text.data(), inLength, bytes.data(), n, nullptr,
                        askDefault);
    if (usedDefault) return false;
    // The way back must give the same text: a code page may map a character to bytes that
    // read back as another one.
    std::wstring back;
    DecodeText(bytes, codePage, back);
    return back == text;
}
