// The main window, worked from outside as a user would: its layout, the focus at start,
// every way of closing it with the clean-up of a left-over selection file, and the
// manual buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "resources/Form1Layout.h"
#include "tests/e2e/driver/LayoutExpect.h"
#include "tests/e2e/driver/PlantedDll.h"
#include "tests/e2e/driver/Program.h"
#include "tests/e2e/driver/RunSteps.h"
#include "tests/e2e/driver/SelectionDialog.h"

namespace fs = std::filesystem;
using namespace e2e;

namespace {
constexpr wchar_t Manual1[] = L"手引書 基本編 （操作マニュアル） (PDF) のダウンロード";
constexpr wchar_t Manual2[] = L"手引書 詳細編 （副読本） (PDF) のダウンロード";

// Windows asks whether the program may end, which it allows, then ends the session.
void EndSession(const RunningProgram& p) {
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(p.MainWindow(), WM_QUERYENDSESSION, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer);
    EXPECT_EQ(answer, static_cast<DWORD_PTR>(TRUE));
    SendMessageTimeoutW(p.MainWindow(), WM_ENDSESSION, TRUE, 0, SMTO_ABORTIFHUNG, 5000, nullptr);
}
} // namespace

TEST(MainWindow, ShowsTheLayoutWithTheExitButtonFocused) {
    StagedFolder folder;
    RunningProgram program(folder, folder.Elsewhere());
    const HWND main = program.MainWindow();

    // The busy notice is hidden by the window's creation handler.
    ExpectLaidOut(Form1Layout, main, {L"Memo1"});
    const auto style = GetWindowLongPtrW(main, GWL_STYLE);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
    // Centred on the screen.
    RECT frame;
    GetWindowRect(main, &frame);
    EXPECT_NEAR(frame.left + frame.right, GetSystemMetrics(SM_CXSCREEN), 1);
    EXPECT_NEAR(frame.top + frame.bottom, GetSystemMetrics(SM_CYSCREEN), 1);
    const HWND label = program.Control(
        L"TLabel", L"このシステムは、2010年時点のデータを用いたBrisantaを地方公共団体等で独自に"
                   L"実施していただくためのものです。必要な作業ボタンをクリックしてください。");
    EXPECT_EQ(GetParent(label), program.Control(L"TGroupBox", L""));
    // The busy notice, hidden at creation, gets its window when a run first shows it.
    EXPECT_TRUE(program.Controls(L"Edit").empty());

    // The exit button has the focus; Tab moves it in tab order, past the hidden memo.
    const HWND order[] = {program.Control(L"Button", L"終了"), program.Control(L"Button", Manual1),
                          program.Control(L"Button", L"Brisantaファイルの作成"),
                          program.Control(L"Button", Manual2), program.Control(L"Button", L"終了")};
    EXPECT_TRUE(WaitUntil([&] { return program.Focus() == order[0]; }));
    for (size_t i = 1; i < std::size(order); ++i) {
        PostMessageW(program.Focus(), WM_KEYDOWN, VK_TAB, 1);
        EXPECT_TRUE(WaitUntil([&] { return program.Focus() == order[i]; })) << i;
    }
    EXPECT_TRUE(Idle(program) && IsWindowEnabled(program.MainWindow()));
}

// Each way of closing: the program ends, the left-over selection file is gone and no
// other file changed.
TEST(MainWindow, EveryCloseRemovesALeftOverSelectionFileAndNothingElse) {
    const struct {
        const char* name;
        std::function<void(RunningProgram&)> close;
    } ways[] = {
        {"exit button",
         [](RunningProgram& p) { PostMessageW(p.Control(L"Button", L"終了"), BM_CLICK, 0, 0); }},
        {"Enter on the focused exit button",
         [](RunningProgram& p) {
             ASSERT_TRUE(WaitUntil([&] { return p.Focus() != nullptr; }));
             PostMessageW(p.Focus(), WM_KEYDOWN, VK_RETURN, 1);
             PostMessageW(p.Focus(), WM_KEYUP, VK_RETURN, 0xC0000001);
         }},
        {"Space on the focused exit button",
         [](RunningProgram& p) {
             ASSERT_TRUE(WaitUntil([&] { return p.Focus() != nullptr; }));
             PostMessageW(p.Focus(), WM_KEYDOWN, VK_SPACE, 0x00390001);
             PostMessageW(p.Focus(), WM_KEYUP, VK_SPACE, 0xC0390001);
         }},
        {"session end while the selection dialog is open",
         [](RunningProgram& p) {
             const Dialog dialog(p);
             EndSession(p);
         }},
        {"close box",
         [](RunningProgram& p) { PostMessageW(p.MainWindow(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"Alt+F4",
         [](RunningProgram& p) { PostMessageW(p.MainWindow(), WM_SYSKEYDOWN, VK_F4, 0x20000001); }},
        {"session end", [](RunningProgram& p) { EndSession(p); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        StagedFolder folder;
        folder.Write(L"System\\SelectedCity.dat", "left over\r\n");
        folder.Write(L"System\\Other.dat", "keep\r\n");
        auto before = folder.Snapshot();
        before.erase(L"System\\SelectedCity.dat");

        RunningProgram program(folder, folder.Elsewhere());
        way.close(program);
        ASSERT_TRUE(program.WaitForExit());
        EXPECT_FALSE(fs::exists(folder.System() / L"SelectedCity.dat"));
        EXPECT_EQ(folder.Snapshot(), before);
    }
}

TEST(MainWindow, ClosesWithoutAMessageWhenNoSelectionFileExists) {
    StagedFolder folder;
    const auto before = folder.Snapshot();
    RunningProgram program(folder, folder.Elsewhere());
    PostMessageW(program.Control(L"Button", L"終了"), BM_CLICK, 0, 0);
    bool message = false;
    const bool ended = WaitUntil(
        [&] {
            message = message || !program.OtherWindows().empty();
            return program.WaitForExit(0);
        },
        10000);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(message);
    EXPECT_EQ(folder.Snapshot(), before);
}

namespace {
// The manual buttons open the manuals of the program's folder, whatever its current
// directory is.
void ExpectManualsOpenFrom(const StagedFolder& folder, RunningProgram& program,
                           const fs::path& log) {
    const struct {
        const wchar_t* button;
        const wchar_t* file;
    } manuals[] = {
        {Manual1, L"基本編(操作マニュアル).pdf"},
        {Manual2, L"詳細編(副読本).pdf"},
    };
    for (const auto& m : manuals) {
        SCOPED_TRACE(testing::Message() << m.file);
        fs::remove(log);
        PostMessageW(program.Control(L"Button", m.button), BM_CLICK, 0, 0);
        ASSERT_TRUE(WaitUntil([&] { return ReadUtf8(log).find(L"cwd=") != std::wstring::npos; }));
        const std::wstring record = ReadUtf8(log);
        const size_t start = record.find(L"document=") + 9;
        const fs::path document = record.substr(start, record.find(L'\n', start) - start);
        const size_t cwdStart = record.find(L"cwd=") + 4;
        const fs::path cwd = record.substr(cwdStart, record.find(L'\n', cwdStart) - cwdStart);
        const fs::path opened = document.is_absolute() ? document : cwd / document;
        EXPECT_TRUE(fs::equivalent(opened, folder.Root() / L"manual" / m.file)) << opened;
    }
    EXPECT_TRUE(program.OtherWindows().empty());
    EXPECT_TRUE(Idle(program) && IsWindowEnabled(program.MainWindow()));
}
} // namespace

TEST(MainWindow, ManualButtonsOpenTheManualsBelowTheProgramFolder) {
    StagedFolder folder;
    const fs::path log = folder.Elsewhere() / L"pdf.log";
    SetEnvironmentVariableW(L"BRISANTA_STANDIN_PDF_LOG", log.c_str());
    RunningProgram program(folder, folder.Elsewhere());
    ExpectManualsOpenFrom(folder, program, log);
    SetEnvironmentVariableW(L"BRISANTA_STANDIN_PDF_LOG", nullptr);
}

// At the root of a drive the program folder is "W:\" and its System folder "W:\\System":
// the manuals, the catalogue and the clean-up still find their files.
TEST(MainWindow, AtTheRootOfADriveFindsManualsCatalogueAndLeftOverSelectionFile) {
    const StagedFolder folder(L"W:\\", true);
    folder.Write(L"System\\SelectedCity.dat", "left over");
    const fs::path log = folder.Elsewhere() / L"pdf.log";
    SetEnvironmentVariableW(L"BRISANTA_STANDIN_PDF_LOG", log.c_str());
    RunningProgram program(folder, folder.Elsewhere());
    ExpectManualsOpenFrom(folder, program, log);
    SetEnvironmentVariableW(L"BRISANTA_STANDIN_PDF_LOG", nullptr);
    {
        Dialog dialog(program);
        EXPECT_EQ(dialog.Item(0), L"札幌市");
        PostMessageW(dialog.Control(L"Button", L"キャンセル"), BM_CLICK, 0, 0);
        ASSERT_TRUE(WaitUntil([&] { return !dialog.Open(); }));
    }
    PostMessageW(program.Control(L"Button", L"終了"), BM_CLICK, 0, 0);
    ASSERT_TRUE(program.WaitForExit());
    EXPECT_FALSE(fs::exists(folder.System() / L"SelectedCity.dat"));
    EXPECT_TRUE(fs::exists(folder.System() / L"CityList.csv"));
}

// Tried by hand, the stand-in viewer shows the manual as a viewer would: its window names the
// document and shows the first page (white paper on the grey of the window); once it is
// closed, the program is in front again and idle.
TEST(MainWindow, AManualShowsInTheViewerAndClosingItBringsTheProgramBack) {
    StagedFolder folder;
    RunningProgram program(folder, folder.Elsewhere());
    ASSERT_TRUE(ClickMiddle(program.Control(L"Button", Manual2)));
    HWND viewer = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        viewer = FindWindowW(L"BrisantaPdfStandin", nullptr);
        return viewer && IsWindowVisible(viewer);
    }));
    EXPECT_EQ(WindowText(viewer), L"詳細編(副読本).pdf - PDF ビューアー (デモ)");
    RECT page;
    GetClientRect(viewer, &page);
    MapWindowPoints(viewer, nullptr, reinterpret_cast<POINT*>(&page), 2);
    page.top += (page.bottom - page.top) / 3; // below the line that names the document
    const auto paper = [&] {
        const std::vector<COLORREF> pixels = ScreenPixels(page);
        const auto white = std::count_if(pixels.begin(), pixels.end(),
                                         [](COLORREF c) { return (c & 0xFFFFFF) == 0xFFFFFF; });
        return white * 3 > static_cast<std::ptrdiff_t>(pixels.size());
    };
    EXPECT_TRUE(WaitUntil(paper)) << "no page drawn";
    PostMessageW(viewer, WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(viewer); }));
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == program.MainWindow(); }));
    EXPECT_TRUE(Idle(program) && IsWindowEnabled(program.MainWindow()));
}

TEST(MainWindow, AMissingManualFolderShowsNoMessageOfTheProgram) {
    StagedFolder folder(false);
    const fs::path log = folder.Elsewhere() / L"pdf.log";
    SetEnvironmentVariableW(L"BRISANTA_STANDIN_PDF_LOG", log.c_str());
    RunningProgram program(folder, folder.Elsewhere());
    for (const wchar_t* button : {Manual1, Manual2}) {
        // Sent: a message of the program would show before the send returns.
        SendMessageTimeoutW(program.Control(L"Button", button), BM_CLICK, 0, 0, SMTO_ABORTIFHUNG,
                            5000, nullptr);
        ASSERT_TRUE(program.Settled());
        for (HWND other : program.OtherWindows()) {
            const std::wstring caption = WindowText(other);
            EXPECT_NE(caption, L"情報");
            EXPECT_NE(caption, L"警告");
            EXPECT_NE(caption, L"Brisanta");
        }
        EXPECT_TRUE(Idle(program) && IsWindowEnabled(program.MainWindow()));
    }
    EXPECT_FALSE(fs::exists(log));
    SetEnvironmentVariableW(L"BRISANTA_STANDIN_PDF_LOG", nullptr);
}
