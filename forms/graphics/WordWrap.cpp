/*
 * Breaks text into lines greedily. WrapText cuts it into paragraphs at line feeds, and
 * WrapParagraph takes from each the longest prefix that Fitting allows, then may move the break
 * back. Each pass removes at least one character, which is what ends the loop.
 */
#include "forms/graphics/WordWrap.h"

namespace {
bool IsWordChar(wchar_t c) {
    return (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

bool NeverStartsALine(wchar_t c) {
    return std::wstring_view(
               L"、。，．,.)）」』】〕！？!?ー・：；:;ぁぃぅぇぉっゃゅょァィゥェォッャュョ")
               .find(c) != std::wstring_view::npos;
}

// The longest prefix of text, at least one character, that fits in width.
size_t Fitting(std::wstring_view text, int width,
               const std::function<int(std::wstring_view)>& measure) {
    // A binary search, so a longer prefix must never measure narrower. Starting at 1 accepts a
    // first character wider than the line. Rounding mid up lets low advance: with 1 and 2 left,
    // rounding down would try 1 forever.
    size_t low = 1, high = text.size();
    while (low < high) {
        const size_t mid = (low + high + 1) / 2;
        if (measure(text.substr(0, mid)) <= width)
            low = mid;
        else
            high = mid - 1;
    }
    return low;
}

void WrapParagraph(std::wstring_view text, int width,
                   const std::function<int(std::wstring_view)>& measure,
                   std::vector<std::wstring>& lines) {
    if (text.empty()) {
        lines.emplace_back();
        return;
    }
    while (!text.empty()) {
        size_t n = Fitting(text, width, measure);
        if (n < text.size()) {
            if (text[n] == L' ') {
                // Break at the spaces; they are not drawn.
            } else if (IsWordChar(text[n]) && IsWordChar(text[n - 1])) {
                // With "ab cdef" and n = 5 the break moves back to 3, giving "ab" and "cdef". A
                // word that began the line has no earlier break and is cut at n.
                size_t start = n;
                while (start > 0 && IsWordChar(text[start - 1]))
                    --start;
                if (start > 0) n = start;
            } else if (NeverStartsALine(text[n]) && n > 1) {
                // The character before the mark moves down with it; only one step is taken.
                --n;
            }
        }
        std::wstring_view line = text.substr(0, n);
        while (!line.empty() && line.back() == L' ')
            line.remove_suffix(1);
        lines.emplace_back(line);
        text.remove_prefix(n);
        while (!text.empty() && text.front() == L' ')
            text.remove_prefix(1);
    }
}
} // namespace

std::vector<std::wstring> WrapText(std::wstring_view text, int width,
                                   const std::function<int(std::wstring_view)>& measure) {
    std::vector<std::wstring> lines;
    // Text ending in a line feed yields a last empty line, and empty text yields one.
    for (;;) {
        const size_t end = text.find(L'\n');
        std::wstring_view paragraph = text.substr(0, end);
        if (!paragraph.empty() && paragraph.back() == L'\r') paragraph.remove_suffix(1);
        WrapParagraph(paragraph, width, measure, lines);
        if (end == std::wstring_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}
