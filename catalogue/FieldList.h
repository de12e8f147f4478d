#pragma once
// The fields of one catalogue line: comma-delimited, double-quoted fields with doubled
// quotes inside, blanks (U+0001..U+0020) separating fields, U+0000 ending the line.
// Fields are views into the line, so the line must outlive them; only a quoted field with
// doubled quotes gets storage of its own. Asking for a field the line lacks raises the
// list-index error with that field's number.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

class TFieldList {
public:
    void Split(std::wstring_view line);
    int32_t Count() const { return static_cast<int32_t>(fields_.size()); }
    std::wstring_view operator[](int32_t index) const;

private:
    std::wstring_view Quoted(std::wstring_view line, size_t& i);
    std::vector<std::wstring_view> fields_;
    std::deque<std::wstring> unescaped_; // a deque keeps its strings in place as it grows
};
