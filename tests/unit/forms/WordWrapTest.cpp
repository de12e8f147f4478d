#include <gtest/gtest.h>

#include "forms/graphics/WordWrap.h"

namespace {
// Every character 10 pixels wide.
int Mono(std::wstring_view piece) {
    return static_cast<int>(piece.size()) * 10;
}
} // namespace

TEST(WordWrapTest, BreaksJapaneseAnywhereButKeepsWordsAndPunctuationRules) {
    const struct {
        const wchar_t* text;
        std::vector<std::wstring> lines;
    } cases[] = {
        {L"あいうえおかきく", {L"あいうえお", L"かきく"}},
        {L"あいBrisa", {L"あい", L"Brisa"}},           // the Latin word moves down whole
        {L"Brisantaxyz", {L"Brisa", L"ntaxy", L"z"}},  // longer than a line: split
        {L"あいうえお。か", {L"あいうえ", L"お。か"}}, // "。" never starts a line
        {L"ab cd ef", {L"ab cd", L"ef"}},              // the space at the break is dropped
        {L"2010年時点", {L"2010年", L"時点"}},
        {L"a\r\nb", {L"a", L"b"}},
        {L"", {L""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WrapText(c.text, 50, Mono), c.lines) << c.text;
}
