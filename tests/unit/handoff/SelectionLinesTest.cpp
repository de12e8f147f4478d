/*
 * Pins the text of the selection file's lines as wide strings, before any code page is involved:
 * the header, the city code field and the row. Both sides are turned into UTF-8 for the
 * comparison, so that a failure prints readable text.
 */
#include <gtest/gtest.h>

#include "handoff/SelectionLines.h"
#include "runtime/Utf8.h"

namespace {
TEST(SelectionLinesTest, HeaderLineHoldsRegionNameAndFolders) {
    struct Case {
        const wchar_t* field;
        const wchar_t* workDir;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {L"北部", L"D:\\Out", L"北部[C:\\Tool][D:\\Out]"},
        {L"", L"D:\\Out", L"未入力[C:\\Tool][D:\\Out]"},
        // Blanks only: empty after trimming, but the field was not empty.
        {L"  \t ", L"D:\\Out", L"[C:\\Tool][D:\\Out]"},
        {L" \t北部\t\r\n", L"D:\\Out", L"北部[C:\\Tool][D:\\Out]"},
        {L"\u3000北部\u3000", L"D:\\Out", L"\u3000北部\u3000[C:\\Tool][D:\\Out]"},
        {L"北部", L"D:\\", L"北部[C:\\Tool][D:\\]"},
        // Nothing is quoted or escaped.
        {L"a [b] c", L"D:\\x ]y", L"a [b] c[C:\\Tool][D:\\x ]y]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WideToUtf8(SelectionHeaderLine(c.field, L"C:\\Tool", c.workDir)),
                  WideToUtf8(c.expected))
            << "field \"" << WideToUtf8(c.field) << "\"";
    }
}

TEST(SelectionLinesTest, CityCodeFieldIsLastSixCharactersOfZeroAndTheCode) {
    // 1234 becomes 01234, which stays at five characters, as nothing pads it further. A minus sign
    // counts as a character: -12345 gives 0-12345 and keeps the sign, while -123456 gives 0-123456
    // and loses it.
    const std::pair<int32_t, const wchar_t*> cases[] = {
        {12345, L"012345"},  {123456, L"123456"},  {1234567, L"234567"},
        {1234, L"01234"},    {0, L"00"},           {-5, L"0-5"},
        {-12345, L"-12345"}, {-123456, L"123456"}, {INT32_MIN, L"483648"},
    };
    for (const auto& [code, expected] : cases)
        EXPECT_EQ(WideToUtf8(CityCodeField(code)), WideToUtf8(expected)) << "code " << code;
}

TEST(SelectionLinesTest, RowLineHoldsCodeNameAndPlainDecimalValues) {
    EXPECT_EQ(WideToUtf8(SelectionRowLine({1, 12345, 10, 0, -3, 7, 1}, L"中央町")),
              WideToUtf8(L"012345 中央町 10 0 -3 7"));
    // The ends of the int32_t range come out in full, and a blank inside the name is not quoted.
    EXPECT_EQ(WideToUtf8(SelectionRowLine({2, 1100, INT32_MIN, INT32_MAX, -1, 100, 1}, L"a b")),
              "01100 a b -2147483648 2147483647 -1 100");
}
} // namespace
