// The selection dialog in the real program, opened with the run button and worked with
// real mouse clicks and keys: its layout, ticking in the check-box area and on names,
// Space, arrow keys, Esc, Enter in the name field and its length limit.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "LayoutExpect.h"
#include "Program.h"
#include "SelectionDialog.h"

using namespace e2e;

TEST(SelectionDialog, OpensFromTheRunButtonLaidOutWithTheFirstRegion) {
    StagedFolder folder;
    RunningProgram program(folder, folder.Elsewhere());
    Dialog dialog(program);
    const HWND d = dialog.Handle();

    RECT client;
    GetClientRect(d, &client);
    EXPECT_EQ(client.right, 438);
    EXPECT_EQ(client.bottom, 485);
    EXPECT_FALSE(GetWindowLongPtrW(d, GWL_STYLE) & (WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    RECT frame;
    GetWindowRect(d, &frame);
    EXPECT_NEAR(frame.left + frame.right, GetSystemMetrics(SM_CXSCREEN), 1);
    EXPECT_FALSE(IsWindowEnabled(program.MainWindow())); // modal

    const struct {
        const wchar_t* className;
        const wchar_t* caption;
        int left, top, width, height;
    } controls[] = {
        {L"Edit", L" STEP1：分析対象の地域、県、市町村をクリックしてください。", 8, 5, 422, 19},
        {L"TGroupBox", L"市町村の選択", 8, 86, 425, 201},
        {L"Button", L"全て選択", 8 + 345, 86 + 96, 73, 20},
        {L"Button", L"クリアー", 8 + 345, 86 + 120, 73, 20},
        {L"TPanel", L"Panel1", 8 + 8, 86 + 80, 321, 113},
        {L"ListBox", nullptr, 8 + 8 + 2, 86 + 80 + 2, 317, 104},
        {L"TGroupBox", L"選択された市町村一覧表", 8, 293, 425, 69},
        {L"Edit", L" STEP2：STEP1で選択した地域名を地域名称欄に入力してください。", 8, 367, 422,
         19},
        {L"TLabel", L"地域名称", 26, 398, 52, 13},
        {L"Edit", L" STEP3：「計算」ボタンをクリックしてください。", 8, 424, 422, 19},
        {L"Button", L"計算", 238, 455, 97, 25},
        {L"Button", L"キャンセル", 342, 455, 89, 25},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(testing::Message() << c.left << "," << c.top);
        ExpectRect(dialog.Control(c.className, c.caption), d, c.left, c.top, c.width, c.height);
    }
    ExpectRect(dialog.NameField(), d, 90, 395, 170, 20);
    ExpectRect(dialog.Memo(), d, 8 + 3, 293 + 16, 418, 46);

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
    EXPECT_TRUE(RunningProgram::WaitFor([&] { return !dialog.Open(); }));
    EXPECT_TRUE(IsWindowEnabled(program.MainWindow()));
}

TEST(SelectionDialog, TicksWithTheMouseSpaceAndArrowKeys) {
    StagedFolder folder;
    RunningProgram program(folder, folder.Elsewhere());
    Dialog dialog(program);
    const std::wstring first = dialog.Item(0), second = dialog.Item(1), third = dialog.Item(2);

    dialog.ClickItem(1, true); // the check box ticks and refreshes
    EXPECT_EQ(dialog.MemoText(), second);
    EXPECT_TRUE(IsWindowEnabled(dialog.Calculate()));
    dialog.ClickItem(0, false); // the name only highlights
    EXPECT_EQ(dialog.Highlighted(), 0);
    EXPECT_EQ(dialog.MemoText(), second);

    dialog.Key(VK_SPACE); // ticks without a refresh
    EXPECT_EQ(dialog.MemoText(), second);
    dialog.Key(VK_DOWN);
    dialog.Key(VK_DOWN); // keyboard moves refresh: catalogue order
    EXPECT_EQ(dialog.Highlighted(), 2);
    EXPECT_EQ(dialog.MemoText(), first + L"\t" + second);
    dialog.Key(VK_SPACE);
    dialog.ClickItem(1, true); // unticks
    EXPECT_EQ(dialog.MemoText(), first + L"\t" + third);

    // Another region and prefecture with real clicks; the ticks stay in the catalogue.
    dialog.ClickMiddle(dialog.Control(L"Button", L"東北"));
    const HWND iwate = dialog.Control(L"Button", L"岩手県");
    EXPECT_TRUE(IsWindowVisible(iwate));
    dialog.ClickMiddle(iwate);
    EXPECT_EQ(SendMessageW(iwate, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(dialog.Item(0), L"盛岡市");
    dialog.ClickItem(0, true);
    EXPECT_EQ(dialog.MemoText(), first + L"\t" + third + L"\t" + L"盛岡市");

    dialog.Key(VK_ESCAPE);
    EXPECT_TRUE(RunningProgram::WaitFor([&] { return !dialog.Open(); }));
}

TEST(SelectionDialog, NameFieldLimitEnterAndEscInTheMemo) {
    StagedFolder folder;
    RunningProgram program(folder, folder.Elsewhere());
    Dialog dialog(program);
    dialog.ClickItem(0, true);
    ASSERT_TRUE(IsWindowEnabled(dialog.Calculate()));

    dialog.ClickMiddle(dialog.NameField());
    dialog.Type(L"北海道札幌市中央区大通西一丁目二三四五");
    EXPECT_EQ(WindowText(dialog.NameField()), L"北海道札幌市中央区大通西一丁目二");
    dialog.Key(VK_RETURN); // 計算 is not the default button
    EXPECT_TRUE(dialog.Open());

    // The memo keeps Esc and Tab while it has the focus.
    dialog.ClickMiddle(dialog.Memo());
    dialog.Key(VK_ESCAPE);
    dialog.Key(VK_TAB);
    EXPECT_TRUE(dialog.Open());
    EXPECT_EQ(program.Focus(), dialog.Memo());
    EXPECT_EQ(dialog.MemoText(), dialog.Item(0));

    dialog.ClickMiddle(dialog.Calculate());
    EXPECT_TRUE(RunningProgram::WaitFor([&] { return !dialog.Open(); }));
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
    ASSERT_TRUE(RunningProgram::WaitFor([&] {
        for (HWND w : program.OtherWindows())
            if (w != dialog.Handle() && WindowText(w) == L"Brisanta") report = w;
        return report != nullptr;
    }));
    struct Parts {
        HWND ok = nullptr;
        bool message = false;
    } parts;
    EnumChildWindows(
        report,
        [](HWND child, LPARAM param) -> BOOL {
            auto* p = reinterpret_cast<Parts*>(param);
            if (ClassOf(child) == L"Button" && WindowText(child) == L"OK") p->ok = child;
            if (WindowText(child) == L"ファイルが見つかりません.") p->message = true;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&parts));
    EXPECT_TRUE(parts.message);
    ASSERT_NE(parts.ok, nullptr);
    PostMessageW(parts.ok, BM_CLICK, 0, 0);
    ASSERT_TRUE(RunningProgram::WaitFor([&] { return !IsWindow(report); }));
    // Back in the dialog, the activation does not run again: no second report.
    Sleep(500);
    for (HWND w : program.OtherWindows())
        EXPECT_NE(WindowText(w), L"Brisanta");

    EXPECT_TRUE(dialog.Open());
    EXPECT_EQ(dialog.ItemCount(), 0);
    EXPECT_FALSE(IsWindowEnabled(dialog.Calculate()));
    EXPECT_FALSE(IsWindowEnabled(dialog.Control(L"Button", L"全て選択")));
    EXPECT_FALSE(IsWindowEnabled(dialog.Control(L"Button", L"東北")));
    EXPECT_FALSE(IsWindowEnabled(dialog.NameField()));
    EXPECT_TRUE(IsWindowEnabled(dialog.Control(L"Button", L"キャンセル")));
    dialog.Key(VK_ESCAPE);
    EXPECT_TRUE(RunningProgram::WaitFor([&] { return !dialog.Open(); }));
    EXPECT_TRUE(IsWindowEnabled(program.MainWindow()));
}
