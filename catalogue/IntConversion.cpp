#include "catalogue/IntConversion.h"

namespace {
int DigitValue(wchar_t c, bool hex) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (hex && c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (hex && c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}
} // namespace

int32_t FieldToInt(std::wstring_view s) {
    size_t i = 0;
    const size_t n = s.size();
    while (i < n && s[i] == L' ')
        ++i;
    bool negative = false;
    if (i < n && (s[i] == L'+' || s[i] == L'-')) negative = s[i++] == L'-';
    bool hex = false;
    if (i < n && (s[i] == L'$' || s[i] == L'x' || s[i] == L'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < n && s[i] == L'0' && (s[i + 1] == L'x' || s[i + 1] == L'X')) {
        hex = true;
        i += 2;
    }
    const int64_t base = hex ? 16 : 10;
    // The magnitude a negative number may reach is one more than a positive one's.
    const int64_t limit = negative ? 2147483648LL : 2147483647LL;
    int64_t magnitude = 0;
    size_t digits = 0;
    for (; i < n; ++i, ++digits) {
        const int d = DigitValue(s[i], hex);
        if (d < 0) break;
        const int64_t next = magnitude * base + d;
        if (next > limit) break;
        magnitude = next;
    }
    if (i == n && digits > 0) return static_cast<int32_t>(negative ? -magnitude : magnitude);
    // Stopped early: the value without its sign, clamped to what the type holds.
    return static_cast<int32_t>(magnitude > 2147483647LL ? magnitude / base : magnitude);
}
