#pragma once
// Line breaking for word-wrapped labels. Japanese text breaks between any two
// characters; a run of Latin letters and digits is kept whole where it fits on a line,
// a break at spaces drops them, and closing punctuation never starts a line.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// measure gives the drawn width of a piece of text.
std::vector<std::wstring> WrapText(std::wstring_view text, int width,
                                   const std::function<int(std::wstring_view)>& measure);
