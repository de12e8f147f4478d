// The selection dialog in the real program, opened with the run button and worked with
// real mouse clicks and keys: its layout, ticking in the check-box area and on names,
// Space, arrow keys, Esc, Enter in the name field and its length limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "resources/CityFormLayout.h"
#include "runtime/Utf8.h"
#include "tests/e2e/driver/LayoutExpect.h"
#include "tests/e2e/driver/Program.h"
#include "tests/e2e/driver/SelectionDialog.h"

using namespace e2e;

TEST(SelectionDialog, OpensFromTheRunButtonLaidOutWithTheFirstRegion) {
    StagedFolder folder;
    RunningProgram program(folder, folder.Elsewhere());
    Dialog dialog(program);
    const HWND d = dialog.Handle();

    // The prefecture buttons carry placeholder captions in the table.
    std::set<std::wstring> prefectureButtons;
    for (int n = 1; n <= 11; ++n)
        prefectureButtons.insert(L"RadioButton" + std::to_wstring(n));
    ExpectLaidOut(CityFormLayout, d, prefectureButtons);
    EXPECT_FALSE(GetWindowLongPtrW(d, GWL_STYLE) & (WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    RECT frame;
    GetWindowRect(d, &frame);
    EXPECT_NEAR(frame.left + frame.right, GetSystemMetrics(SM_CXSCREEN), 1);
    EXPECT_FALSE(IsWindowEnabled(program.MainWindow())); // modal

    // Region 1 chosen, its one prefecture shown, nothing ticked, 計算 disabled.
    const std::vector<HWND> hokkaido = dialog.Controls(L"Button", L"北海道"); // region, prefecture
    ASSERT_EQ(hokkaido.size(), 2u);
    for (HWND button : hokkaido)
        EXPECT_EQ(SendMessageW(button, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(dialog.Item(0), L"札幌市");
    EXPECT_EQ(dialog.ItemCount(), 179);
    EXPECT_EQ(dialog.MemoText(), L"");
    EXPECT_EQ(WindowText(dialog.NameField()), L"");
    EXPECT_FALSE(IsWindowEnabled(dialog.Calculate()));

    PostMessageW(dialog.Control(L"Button", L"キャンセル"), BM_CLICK, 0, 0);
    EXPECT_TRUE(WaitUntil([&] { return !dialog.Open(); }));
    EXPECT_TRUE(IsWindowEnabled(program.MainWindow()));
}

TEST(SelectionDialog, TicksWithTheMouseSpaceAndArrowKeys) {
    StagedFolder folder;
    RunningProgram program(folder, folder.Elsewhere());
    Dialog dialog(program);
    const std::wstring first = dialog.Item(0), second = dialog.Item(1), third = dialog.Item(2);

    ASSERT_TRUE(dialog.ClickItem(1, true)); // the check box ticks and refreshes
    EXPECT_TRUE(WaitUntil([&] { return dialog.MemoText() == second; }));
    EXPECT_TRUE(IsWindowEnabled(dialog.Calculate()));
    ASSERT_TRUE(dialog.ClickItem(0, false)); // the name only highlights
    EXPECT_EQ(dialog.Highlighted(), 0);
    EXPECT_EQ(dialog.MemoText(), second);

    ASSERT_TRUE(dialog.Key(VK_SPACE)); // ticks without a refresh
    ASSERT_TRUE(WaitUntil([&] { return dialog.Ticked(0); }));
    EXPECT_EQ(dialog.MemoText(), second);
    ASSERT_TRUE(dialog.Key(VK_DOWN));
    ASSERT_TRUE(dialog.Key(VK_DOWN)); // keyboard moves refresh: catalogue order
    EXPECT_TRUE(WaitUntil([&] { return dialog.Highlighted() == 2; }));
    EXPECT_TRUE(WaitUntil([&] { return dialog.MemoText() == first + L"\t" + second; }));
    ASSERT_TRUE(dialog.Key(VK_SPACE));
    ASSERT_TRUE(WaitUntil([&] { return dialog.Ticked(2); }));
    ASSERT_TRUE(dialog.ClickItem(1, true)); // unticks
    EXPECT_TRUE(WaitUntil([&] { return dialog.MemoText() == first + L"\t" + third; }));

    // Another region and prefecture with real clicks; the ticks stay in the catalogue.
    ASSERT_TRUE(dialog.ClickMiddle(dialog.Control(L"Button", L"東北")));
    const HWND iwate = dialog.Control(L"Button", L"岩手県");
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(iwate) != FALSE; }));
    ASSERT_TRUE(dialog.ClickMiddle(iwate));
    EXPECT_TRUE(WaitUntil([&] { return SendMessageW(iwate, BM_GETCHECK, 0, 0) == BST_CHECKED; }));
    EXPECT_TRUE(WaitUntil([&] { return dialog.Item(0) == L"盛岡市"; }));
    ASSERT_TRUE(dialog.ClickItem(0, true));
    EXPECT_TRUE(
        WaitUntil([&] { return dialog.MemoText() == first + L"\t" + third + L"\t" + L"盛岡市"; }));

    ASSERT_TRUE(dialog.Key(VK_ESCAPE));
    EXPECT_TRUE(WaitUntil([&] { return !dialog.Open(); }));
}

TEST(SelectionDialog, NameFieldLimitEnterTheTabOrderAndTheKeysTheMemoKeeps) {
    StagedFolder folder;
    RunningProgram program(folder, folder.Elsewhere());
    Dialog dialog(program);
    ASSERT_TRUE(dialog.ClickItem(0, true));
    ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(dialog.Calculate()) != FALSE; }));

    ASSERT_TRUE(dialog.ClickMiddle(dialog.NameField()));
    ASSERT_TRUE(WaitUntil([&] { return dialog.Focus() == dialog.NameField(); }));
    ASSERT_TRUE(dialog.Type(L"北海道札幌市中央区大通西一丁目二三四五"));
    EXPECT_TRUE(WaitUntil(
        [&] { return WindowText(dialog.NameField()) == L"北海道札幌市中央区大通西一丁目二"; }));
    // Enter brings nothing about to wait for: once the key has been handled, a default
    // button would have closed the dialog.
    ASSERT_TRUE(dialog.Key(VK_RETURN)); // 計算 is not the default button
    EXPECT_TRUE(dialog.Open());
    // From the name field, Shift+Tab goes back through キャンセル to 計算, and Tab forth again
    // and on to the memo, which keeps it.
    const HWND cancel = dialog.Control(L"Button", L"キャンセル");
    const struct {
        bool shift;
        HWND focus;
    } steps[] = {{true, cancel},
                 {true, dialog.Calculate()},
                 {false, cancel},
                 {false, dialog.NameField()},
                 {false, dialog.Memo()}};
    for (const auto& step : steps) {
        ASSERT_TRUE(step.shift ? dialog.ShiftKey(VK_TAB) : dialog.Key(VK_TAB));
        ASSERT_TRUE(WaitUntil([&] { return dialog.Focus() == step.focus; }))
            << "after " << (step.shift ? "Shift+Tab" : "Tab") << " the focus is on "
            << WideToUtf8(WindowText(dialog.Focus()));
    }

    // The memo keeps Esc, Tab and Shift+Tab while it has the focus.
    ASSERT_TRUE(dialog.ClickMiddle(dialog.Memo()));
    ASSERT_TRUE(WaitUntil([&] { return dialog.Focus() == dialog.Memo(); }));
    ASSERT_TRUE(dialog.Key(VK_ESCAPE));
    ASSERT_TRUE(dialog.Key(VK_TAB));
    ASSERT_TRUE(dialog.ShiftKey(VK_TAB));
    EXPECT_TRUE(dialog.Open());
    EXPECT_EQ(program.Focus(), dialog.Memo());
    EXPECT_EQ(dialog.MemoText(), dialog.Item(0));

    ASSERT_TRUE(dialog.ClickMiddle(dialog.Calculate()));
    EXPECT_TRUE(WaitUntil([&] { return !dialog.Open(); }));
    // The region name stays readable after the close.
    EXPECT_EQ(WindowText(dialog.NameField()), L"北海道札幌市中央区大通西一丁目二");
}

TEST(SelectionDialog, AMissingCatalogueIsReportedAndOnlyCancelIsOffered) {
    StagedFolder folder;
    std::filesystem::remove(folder.System() / L"CityList.csv");
    RunningProgram program(folder, folder.Elsewhere());
    Dialog dialog(program, false);

    // The default error report, over the dialog.
    HWND report = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        for (HWND w : program.OtherWindows())
            if (w != dialog.Handle() && WindowText(w) == L"Brisanta") report = w;
        return report != nullptr;
    }));
    const std::vector<HWND> ok = ChildrenOf(report, L"Button", L"OK");
    const std::vector<std::wstring> texts = ChildTexts(report);
    EXPECT_NE(std::find(texts.begin(), texts.end(), L"ファイルが見つかりません."), texts.end());
    ASSERT_EQ(ok.size(), 1u);
    PostMessageW(ok.front(), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(report); }));
    // Back in the dialog, the activation does not run again: no second report once the
    // dialog has handled what the report's close brought.
    ASSERT_TRUE(Settled(dialog.Handle()));
    for (HWND w : program.OtherWindows())
        EXPECT_NE(WindowText(w), L"Brisanta");

    EXPECT_TRUE(dialog.Open());
    // The report's end gives back only what it disabled: the dialog still holds the main
    // window.
    EXPECT_FALSE(IsWindowEnabled(program.MainWindow()));
    EXPECT_EQ(dialog.ItemCount(), 0);
    EXPECT_FALSE(IsWindowEnabled(dialog.Calculate()));
    EXPECT_FALSE(IsWindowEnabled(dialog.Control(L"Button", L"全て選択")));
    EXPECT_FALSE(IsWindowEnabled(dialog.Control(L"Button", L"東北")));
    EXPECT_FALSE(IsWindowEnabled(dialog.NameField()));
    EXPECT_TRUE(IsWindowEnabled(dialog.Control(L"Button", L"キャンセル")));
    ASSERT_TRUE(dialog.Key(VK_ESCAPE));
    EXPECT_TRUE(WaitUntil([&] { return !dialog.Open(); }));
    EXPECT_TRUE(IsWindowEnabled(program.MainWindow()));
}
