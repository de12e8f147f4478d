#include <windows.h>

#include "runtime/AnsiCodec.h"
#include "runtime/CheckedInt.h"

std::wstring AnsiToWide(std::string_view bytes) {
    if (bytes.empty()) return {};
    const int32_t inLength = CheckedCount(bytes.size());
    const int n = MultiByteToWideChar(CP_ACP, 0, bytes.data(), inLength, nullptr, 0);
    std::wstring out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), inLength, out.data(), n);
    return out;
}

std::string WideToAnsi(std::wstring_view text) {
    if (text.empty()) return {};
    const int32_t inLength = CheckedCount(text.size());
    const int n = WideCharToMultiByte(CP_ACP, 0, text.data(), inLength, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), inLength, out.data(), n, nullptr, nullptr);
    return out;
}
