/*
 * Converts a table of texts with FieldToInt and compares the results, covering signs, hexadecimal
 * prefixes, trailing characters and the limits of the 32-bit range.
 */
#include <gtest/gtest.h>

#include <string>

#include "catalogue/IntConversion.h"

namespace {
// A minus sign survives only if the number runs to the end of the text: "-7" gives -7, but "-12a"
// gives 12 and "-5 " gives 5, because a character stopped the number.
TEST(IntConversionTest, FieldToIntFollowsTheConversionRules) {
    const std::pair<const wchar_t*, int32_t> cases[] = {
        {L"0", 0},
        {L"42", 42},
        {L"-7", -7},
        {L"+5", 5},
        {L"  42", 42},
        {L"01100", 1100},
        {L"0x1F", 31},
        {L"0X1f", 31},
        {L"$1F", 31},
        {L"x1F", 31},
        {L"X1F", 31},
        {L"-$10", -16},
        {L"12a", 12},
        {L"-12a", 12},
        {L"1.5", 1},
        {L"-1.5", 1},
        {L"abc", 0},
        {L"", 0},
        {L"-", 0},
        {L"+", 0},
        {L"$", 0},
        {L"0x", 0},
        {L"\t5", 0},
        {L"5 ", 5},
        {L"-5 ", 5},
        {L"$1G", 1},
        {L"１２", 0},
        {L"2147483647", 2147483647},
        {L"-2147483648", INT32_MIN},
        // Outside the 32-bit range the digit that does not fit stops the number.
        {L"2147483648", 214748364},
        {L"-2147483649", 214748364},
        {L"99999999999999999999", 999999999},
        {L"-2147483648a", 214748364},
        {L"0x7FFFFFFF", 2147483647},
        {L"0xFFFFFFFF", 0x0FFFFFFF},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(FieldToInt(text), value) << text;
}
} // namespace
