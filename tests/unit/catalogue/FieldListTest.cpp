/*
 * Splits a table of comma-separated lines with TFieldList and compares the fields, read back by
 * index, with the expected ones. Each row of the table becomes a parameterised test of its own,
 * named after the row. The same test body also checks that a list forgets its previous line and
 * that the index just past the last field raises EListError.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "catalogue/FieldList.h"
#include "runtime/Exception.h"
#include "tests/support/Raised.h"

namespace {
using Fields = std::vector<std::wstring>;

struct SplitCase {
    // GoogleTest makes this part of the test's name, so it must be unique in the table and hold no
    // blanks or punctuation.
    const char* name;
    std::wstring line;
    Fields fields;
};

// A case prints as its name where GoogleTest shows the parameter.
void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << c.name;
}

class FieldListTest : public testing::TestWithParam<SplitCase> {};

TEST_P(FieldListTest, SplitsTheLine) {
    TFieldList list;
    // Leaves two fields in the list first. A Split that appended instead of replacing would then
    // fail on every row, the empty line included.
    list.Split(L"left, over");
    list.Split(GetParam().line);
    Fields fields;
    for (int32_t i = 0; i < list.Count(); ++i)
        fields.emplace_back(list[i]);
    EXPECT_EQ(fields, GetParam().fields);
    // Count() is the first index out of range: 3 after "a,b,c", 0 after the empty line. The
    // message has to quote that same index.
    const auto e = Raised<EListError>([&] { list[list.Count()]; });
    ASSERT_TRUE(e) << "no error past the last field";
    EXPECT_EQ(e->Message(),
              L"リストのインデックスが範囲を超えています (" + std::to_wstring(list.Count()) + L")");
}

using namespace std::string_literals;
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldListTest,
    testing::Values(
        SplitCase{"Plain", L"a,b,c", {L"a", L"b", L"c"}},
        SplitCase{"BlanksAroundFieldsSkipped", L" \t a , b\t,c ", {L"a", L"b", L"c"}},
        SplitCase{"QuotedKeepsCommasAndBlanks", L"\" x, y \",z", {L" x, y ", L"z"}},
        SplitCase{"DoubledQuote", L"\"a\"\"b\",c", {L"a\"b", L"c"}},
        SplitCase{"SeveralDoubledQuotes", L"\"\"\"x\"\"\",\"y\"\"\"\"z", {L"\"x\"", L"y\"\"z"}},
        SplitCase{"UnterminatedQuoteTakesTheRest", L"\"a, b", {L"a, b"}},
        SplitCase{"TextAfterClosingQuoteStartsField", L"\"ab\"cd,e", {L"ab", L"cd", L"e"}},
        SplitCase{"BlankEndsUnquotedField", L"札幌 市,1", {L"札幌", L"市", L"1"}},
        SplitCase{"QuoteInsideUnquotedIsOrdinary", L"a\"b,c", {L"a\"b", L"c"}},
        SplitCase{"ControlCharacterEndsUnquoted",
                  L"a\x01"
                  L"b",
                  {L"a", L"b"}},
        SplitCase{"TrailingCommaAddsEmptyField", L"a,", {L"a", L""}},
        SplitCase{"TrailingCommaThenBlankAddsNothing", L"a, ", {L"a"}},
        SplitCase{"LeadingComma", L",a", {L"", L"a"}},
        SplitCase{"AdjacentCommas", L"a,,b", {L"a", L"", L"b"}},
        SplitCase{"OnlyCommas", L",,", {L"", L"", L""}}, SplitCase{"EmptyLine", L"", {}},
        SplitCase{"BlanksOnly", L" \t ", {}},
        SplitCase{"NulEndsTheLine", L"a,b\0,c,d"s, {L"a", L"b"}},
        SplitCase{"EmptyQuotedField", L"\"\",x", {L"", L"x"}},
        SplitCase{"IdeographicSpaceIsNotBlank", L"　a　,b", {L"　a　", L"b"}}),
    [](const auto& info) { return std::string(info.param.name); });
} // namespace
