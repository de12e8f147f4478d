/*
 * Checks the small runtime helpers: exception messages, bounds-checked arrays, overflow-checked
 * int arithmetic, trimming and the conversion between wide text and code-page bytes. Where a
 * message or the state afterwards matters, Raised catches the exception and hands it back for
 * inspection. One codec test depends on the process's ANSI code page being 932; the next passes
 * the code page explicitly and so covers UTF-8 as well.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "runtime/AnsiCodec.h"
#include "runtime/CheckedArray.h"
#include "runtime/CheckedInt.h"
#include "runtime/Exception.h"
#include "runtime/Trim.h"
#include "tests/support/Raised.h"

#include <windows.h>

namespace {
// Codes with a text of their own show it alone; others, such as 32 and 183, fall back to a general
// text that ends in the number.
TEST(RuntimeTest, InOutErrorMessageFollowsTheCode) {
    const std::pair<int, const wchar_t*> cases[] = {
        {2, L"ファイルが見つかりません"},
        {3, L"ファイル名の指定が間違っています"},
        {4, L"開かれたファイルが多すぎます。"},
        {5, L"ファイルへのアクセスが拒否されました"},
        {100, L"ファイルの末尾以降を読み取りました"},
        {101, L"ディスクがいっぱいです"},
        {106, L"入力値が数値ではありません"},
        {32, L"I/O エラー 32"},
        {183, L"I/O エラー 183"},
    };
    for (const auto& [code, message] : cases) {
        const EInOutError e(code);
        EXPECT_EQ(e.Message(), message) << code;
        EXPECT_EQ(e.ErrorCode(), code);
    }
    EXPECT_EQ(EListError(10).Message(), L"リストのインデックスが範囲を超えています (10)");
}

TEST(RuntimeTest, CheckedArrayIndexOutsideBoundsRaisesAndTouchesNothing) {
    TCheckedArray<int, 1, 3> a;
    a[1] = 10;
    a[3] = 30;
    // 0 and 4 lie just outside the bounds 1 to 3; the last index does not fit in 32 bits.
    for (int64_t bad : {0LL, 4LL, -1LL, 1LL << 40}) {
        const auto e = Raised<ERangeError>([&] { a[bad] = 99; });
        ASSERT_TRUE(e) << "no error for index " << bad;
        EXPECT_EQ(e->Message(), L"範囲チェックエラー");
    }
    EXPECT_EQ(a[1], 10);
    // Never assigned, so this also shows that elements start at zero.
    EXPECT_EQ(a[2], 0);
    EXPECT_EQ(a[3], 30);
}

TEST(RuntimeTest, CheckedIntOverflowRaises) {
    EXPECT_EQ(CheckedAdd(INT_MAX - 1, 1), INT_MAX);
    EXPECT_EQ(CheckedSub(INT_MIN + 1, 1), INT_MIN);
    EXPECT_THROW(CheckedAdd(INT_MAX, 1), EIntOverflow);
    EXPECT_THROW(CheckedSub(INT_MIN, 1), EIntOverflow);
    // The product is 2147483648, one more than INT_MAX; its negative is exactly INT_MIN, so that
    // one fits.
    EXPECT_THROW(CheckedMul(65536, 32768), EIntOverflow);
    // The edges where only the sign overflows.
    EXPECT_EQ(CheckedMul(-65536, 32768), INT_MIN);
    EXPECT_THROW(CheckedMul(INT_MIN, -1), EIntOverflow);
    // Minus INT_MIN is again 2147483648, so subtracting from zero overflows too.
    EXPECT_THROW(CheckedSub(0, INT_MIN), EIntOverflow);
    const auto e = Raised<EIntOverflow>([] { CheckedAdd(INT_MAX, INT_MAX); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Message(), L"整数のオーバーフロー");
}

TEST(RuntimeTest, TrimRemovesControlsAndSpacesOnlyAtBothEnds) {
    EXPECT_EQ(Trim(L"\t \x01札幌 市\r\n "), L"札幌 市");
    // The explicit length is needed: without it the string would end at the leading NUL and be
    // empty.
    EXPECT_EQ(Trim(std::wstring(L"\0a\0", 3)), L"a");
    EXPECT_EQ(Trim(L"　札幌　"), L"　札幌　"); // the ideographic space stays
    EXPECT_EQ(Trim(L" \t "), L"");
    EXPECT_EQ(Trim(L""), L"");
}

TEST(RuntimeTest, AnsiCodecUsesTheJapaneseCodePage) {
    // Stops the test here, since the bytes expected below hold only in code page 932.
    ASSERT_EQ(GetACP(), 932u) << "the test prefix must run with the ja_JP locale";
    EXPECT_EQ(WideToAnsi(L"北海道 abc"), "\x96\x6B\x8A\x43\x93\xB9 abc");
    EXPECT_EQ(AnsiToWide("\x96\x6B\x8A\x43\x93\xB9 abc"), L"北海道 abc");
    EXPECT_EQ(WideToAnsi(L"　"), "\x81\x40");
    // A character the code page lacks comes out as one byte of its own, never dropped.
    const std::string lacking = WideToAnsi(L"a\u0100b");
    EXPECT_EQ(lacking.size(), 3u);
    EXPECT_EQ(lacking.front(), 'a');
    EXPECT_EQ(lacking.back(), 'b');
}

// The code-page rules for the Japanese code page and for a system set to UTF-8, which
// refuses the best-fit flag and the used-default question.
TEST(RuntimeTest, AnsiCodecCodePageRulesHoldFor932AndUtf8) {
    constexpr uint32_t Sjis = 932, Utf8 = 65001;
    const struct {
        const wchar_t* text;
        bool in932, inUtf8;
    } holds[] = {
        {L"C:\\成果\\札幌 (2024)", true, true},
        {L"Café", false, true},      // 932 would write a best-fit "e"
        {L"\u4E02", false, true},    // a kanji outside Shift-JIS
        {L"a\xD800z", false, false}, // an unpaired surrogate
        {L"", true, true},
    };
    for (const auto& h : holds) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(h.text)));
        EXPECT_EQ(HoldsExactly(h.text, Sjis), h.in932);
        EXPECT_EQ(HoldsExactly(h.text, Utf8), h.inUtf8);
    }

    const std::string sapporoSjis = "\x8E\x44\x96\x79\x8E\x73",
                      sapporoUtf8 = "\xE6\x9C\xAD\xE5\xB9\x8C\xE5\xB8\x82";
    EXPECT_EQ(EncodeText(L"札幌市", Sjis), sapporoSjis);
    EXPECT_EQ(EncodeText(L"札幌市", Utf8), sapporoUtf8);
    // 0x8E cannot start a UTF-8 sequence, so the Shift-JIS bytes are recognised as not being UTF-8
    // and are read as 932. Pure ASCII reads the same either way.
    const struct {
        std::string bytes;
        uint32_t codePage;
        const wchar_t* text;
    } decodes[] = {
        {sapporoSjis, Sjis, L"札幌市"},
        {sapporoUtf8, Utf8, L"札幌市"},
        // The shipped catalogue is in 932: not UTF-8, so read as 932 on a UTF-8 system.
        {sapporoSjis + ",1", Utf8, L"札幌市,1"},
        {"01100,abc", Utf8, L"01100,abc"},
    };
    for (const auto& d : decodes) {
        // Starts non-empty, so a DecodeText that appended to the text or left it untouched would
        // fail.
        std::wstring out = L"old";
        DecodeText(d.bytes, d.codePage, out);
        EXPECT_EQ(out, d.text) << d.codePage;
    }
}
} // namespace
