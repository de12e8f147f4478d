#include "catalogue/FieldList.h"

#include "runtime/Exception.h"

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

std::wstring_view TFieldList::operator[](int32_t index) const {
    if (index < 0 || index >= Count()) throw EListError(index);
    return fields_[static_cast<size_t>(index)];
}

// The value of the quoted field whose opening quote is at i; i moves past its closing quote.
std::wstring_view TFieldList::Quoted(std::wstring_view line, size_t& i) {
    const size_t start = ++i;
    for (; i < line.size(); ++i) {
        if (line[i] != Quote) continue;
        if (i + 1 < line.size() && line[i + 1] == Quote) break; // a doubled quote: unescape
        return line.substr(start, i++ - start);
    }
    if (i >= line.size()) return line.substr(start); // no closing quote: the rest of the line
    std::wstring& value = unescaped_.emplace_back(line.substr(start, i - start));
    while (i < line.size()) {
        if (line[i] == Quote) {
            if (i + 1 < line.size() && line[i + 1] == Quote) {
                value += Quote;
                i += 2;
                continue;
            }
            ++i;
            break;
        }
        value += line[i++];
    }
    return value;
}

void TFieldList::Split(std::wstring_view line) {
    fields_.clear();
    unescaped_.clear();
    // A U+0000 counts as the end of the line.
    const size_t nul = line.find(L'\0');
    if (nul != std::wstring_view::npos) line = line.substr(0, nul);

    const size_t n = line.size();
    size_t i = 0;
    while (i < n && IsBlank(line[i]))
        ++i;
    while (i < n) {
        if (line[i] == Quote) {
            fields_.push_back(Quoted(line, i));
        } else {
            const size_t start = i;
            while (i < n && !EndsUnquoted(line[i]))
                ++i;
            fields_.push_back(line.substr(start, i - start));
        }
        while (i < n && IsBlank(line[i]))
            ++i;
        if (i < n && line[i] == Delimiter) {
            ++i;
            // A delimiter that is the line's last character adds one empty field.
            if (i == n) {
                fields_.emplace_back();
                break;
            }
            while (i < n && IsBlank(line[i]))
                ++i;
        }
    }
}
