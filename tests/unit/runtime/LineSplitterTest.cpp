/*
 * Feeds byte strings to TLineSplitter and compares the lines that come back. Lines drains a
 * splitter, and both the table of cases and the length test go through it. Together they pin down
 * how LF, CR, NUL and the 0x1A end-of-file byte are treated.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "runtime/LineSplitter.h"

namespace {
// AtEnd is asked first, so empty input yields no lines. One string serves every call, so ReadLine
// must replace its content, not append to it.
std::vector<std::string> Lines(const std::string& bytes) {
    TLineSplitter splitter(bytes);
    std::vector<std::string> lines;
    std::string line;
    while (!splitter.AtEnd()) {
        splitter.ReadLine(line);
        lines.push_back(line);
    }
    return lines;
}

struct LineCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

// A case prints as its name where GoogleTest shows the parameter.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

class LineSplitterTest : public testing::TestWithParam<LineCase> {};

TEST_P(LineSplitterTest, CutsBytesIntoLines) {
    EXPECT_EQ(Lines(GetParam().bytes), GetParam().lines);
}

using namespace std::string_literals;
// In a, 0x1A, 0x1A, b the first 0x1A closes line "a"; the second then stands at a line start and
// ends the file, so b never appears. Literals are split after \x1A where a or b follows, since the
// hex escape would swallow that letter as a digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineSplitterTest,
    testing::Values(LineCase{"Empty", "", {}}, LineCase{"LastLineWithoutBreak", "a\nb", {"a", "b"}},
                    LineCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
                    LineCase{"FinalBreakAddsNoLine", "a\n", {"a"}},
                    LineCase{"LoneBreakIsOneEmptyLine", "\n", {""}},
                    LineCase{"EmptyLineBeforeEnd", "a\n\n", {"a", ""}},
                    LineCase{"LoneCrDropped", "a\rb\nc\r", {"ab", "c"}},
                    LineCase{"CrCrLf", "a\r\r\nb", {"a", "b"}},
                    LineCase{"EofAtLineStartEndsFile",
                             "a\n\x1A"
                             "b\nc\n",
                             {"a"}},
                    LineCase{"EofAtFileStart",
                             "\x1A"
                             "a\n",
                             {}},
                    LineCase{"EofInsideLineSplitsIt",
                             "a\x1A"
                             "b\nc",
                             {"a", "b", "c"}},
                    LineCase{"EofBeforeCrLfLeavesEmptyLine", "a\x1A\r\nb", {"a", "", "b"}},
                    LineCase{"TwoEofsInsideLine",
                             "a\x1A\x1A"
                             "b",
                             {"a"}},
                    LineCase{"NulIsOrdinaryByte", "a\0b\n"s, {"a\0b"s}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineSplitterTest, HasNoLengthLimit) {
    const std::string longLine(300000, 'x');
    EXPECT_EQ(Lines(longLine + "\r\ny"), (std::vector<std::string>{longLine, "y"}));
}
} // namespace
