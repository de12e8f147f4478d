#include "catalogue/FieldSplitter.h"

#include <cstdint>

namespace {
constexpr wchar_t Delimiter = L',';
constexpr wchar_t Quote = L'"';

bool IsBlank(wchar_t c) {
    return c >= 1 && static_cast<uint32_t>(c) <= 0x20;
}

// Ends an unquoted field: the delimiter, a blank or the end-of-line character.
bool EndsUnquoted(wchar_t c) {
    return c == Delimiter || static_cast<uint32_t>(c) <= 0x20;
}
} // namespace

void SplitFields(std::wstring_view line, std::vector<std::wstring>& fields) {
    // The strings already in fields are reused: the loader splits every row into the same list.
    size_t count = 0;
    const auto next = [&]() -> std::wstring& {
        if (count == fields.size()) fields.emplace_back();
        std::wstring& f = fields[count++];
        f.clear();
        return f;
    };
    // A U+0000 counts as the end of the line.
    const size_t nul = line.find(L'\0');
    if (nul != std::wstring_view::npos) line = line.substr(0, nul);

    const size_t n = line.size();
    size_t i = 0;
    while (i < n && IsBlank(line[i]))
        ++i;
    while (i < n) {
        std::wstring& field = next();
        if (line[i] == Quote) {
            ++i;
            while (i < n) {
                if (line[i] == Quote) {
                    if (i + 1 < n && line[i + 1] == Quote) {
                        field += Quote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
        } else {
            const size_t start = i;
            while (i < n && !EndsUnquoted(line[i]))
                ++i;
            field.assign(line.substr(start, i - start));
        }
        while (i < n && IsBlank(line[i]))
            ++i;
        if (i < n && line[i] == Delimiter) {
            ++i;
            // A delimiter that is the line's last character adds one empty field.
            if (i == n) {
                next();
                break;
            }
            while (i < n && IsBlank(line[i]))
                ++i;
        }
    }
    fields.resize(count);
}
