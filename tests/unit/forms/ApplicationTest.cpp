/*
 * Checks two text functions against tables of input and expected output: the title an application
 * takes from the path of its executable, and the text of an error report. A failing row prints its
 * input.
 */
#include <gtest/gtest.h>

#include "forms/services/ApplicationText.h"

// The first character keeps its case, so brisanta.exe stays lower-case, and only the last
// extension goes: My.Tool.EXE gives My.tool.
TEST(ApplicationTest, DefaultApplicationTitleNameWithoutFolderAndExtensionLowerCasedAfterTheFirst) {
    const struct {
        const wchar_t* path;
        const wchar_t* title;
    } cases[] = {
        {L"C:\\Program Files\\Oskavel\\Brisanta.exe", L"Brisanta"},
        {L"C:\\BRISANTA.EXE", L"Brisanta"},
        {L"brisanta.exe", L"brisanta"},
        {L"C:\\dir.with.dots\\Tool", L"Tool"},
        {L"D:\\x\\My.Tool.EXE", L"My.tool"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DefaultApplicationTitle(c.path), c.title) << c.path;
}

// The comparison is by character code: "/" (U+002F) lies just above "." (U+002E) and gets a stop,
// "-" (U+002D) lies just below and gets none.
TEST(ApplicationTest, ErrorReportTextAddsAFullStopOnlyAfterCharactersAboveIt) {
    const struct {
        const wchar_t* message;
        const wchar_t* text;
    } cases[] = {
        {L"範囲チェックエラー", L"範囲チェックエラー."},
        {L"開かれたファイルが多すぎます。", L"開かれたファイルが多すぎます。."},
        {L"I/O エラー 32", L"I/O エラー 32."},
        {L"done.", L"done."},
        {L"dash-", L"dash-"},
        {L"slash/", L"slash/."},
        {L"", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorReportText(c.message), c.text) << c.message;
}
