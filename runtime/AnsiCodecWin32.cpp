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
