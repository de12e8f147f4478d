#include <windows.h>

#include "runtime/AnsiCodec.h"
#include "runtime/CheckedInt.h"

void AnsiToWide(std::string_view bytes, std::wstring& out) {
    out.clear();
    if (bytes.empty()) return;
    // N bytes never decode to more than N UTF-16 units, so one call does.
    const int32_t inLength = CheckedCount(bytes.size());
    out.resize(bytes.size());
    const int n = MultiByteToWideChar(CP_ACP, 0, bytes.data(), inLength, out.data(), inLength);
    out.resize(static_cast<size_t>(n));
}

std::wstring AnsiToWide(std::string_view bytes) {
    std::wstring out;
    AnsiToWide(bytes, out);
    return out;
}

std::string WideToAnsi(std::wstring_view text) {
    if (text.empty()) return {};
    const int32_t inLength = CheckedCount(text.size());
    const int n =
        WideCharToMultiByte(CP_ACP, 0, text.data(), inLength, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), inLength, out.data(), n, nullptr, nullptr);
    return out;
}

bool AnsiHoldsExactly(std::wstring_view text) {
    if (text.empty()) return true;
    const int32_t inLength = CheckedCount(text.size());
    BOOL usedDefault = FALSE;
    const int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), inLength, nullptr,
                                      0, nullptr, &usedDefault);
    if (n <= 0 || usedDefault) return false;
    std::string bytes(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), inLength, bytes.data(), n,
                        nullptr, &usedDefault);
    // The way back must give the same text: a code page may map a character to bytes that
    // read back as another one.
    return !usedDefault && AnsiToWide(bytes) == text;
}
