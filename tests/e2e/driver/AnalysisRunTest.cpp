// The whole analysis run in the real program, with the stand-in spreadsheet application:
// from the run button through the dialog, the folder prompt and the save dialog, the
// selection file and the workbook run to the completion message, and every way a run
// can end early.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/HandleWin32.h"
#include "runtime/Utf8.h"
#include "tests/e2e/driver/MessageWindows.h"
#include "tests/e2e/driver/Program.h"
#include "tests/e2e/driver/RunSteps.h"
#include "tests/e2e/driver/SelectionDialog.h"

namespace fs = std::filesystem;
using namespace e2e;

namespace {
constexpr wchar_t Missing[] = L"必要なファイルがないため計算を実行できません。";
constexpr wchar_t LaunchRefused[] = L"表計算ソフトで分析用のブックを開けなかったため";
constexpr wchar_t Unreadable[] = L"分析で読み取れない文字が含まれています";
constexpr wchar_t StillHeld[] = L"分析用のブックは、まだ表計算ソフトで開かれています。ブックは、"
                                L"表計算ソフトで閉じた後の次の実行で元に戻されます。";

// The selection file as the workbook must find it; the rows are the small catalogue's
// 札幌市 unless given.
std::string SelectionFor(const RunFixture& f, const std::wstring& region,
                         const std::wstring& workDir,
                         const std::wstring& rows = L"01201 札幌市 10 20 30 -4\r\n") {
    return Sjis(region + L"[" + f.folder.Root().wstring() + L"][" + workDir + L"]\r\n" + rows);
}

// The busy notice shows its text in front of the buttons (earlier in the z-order, which
// runs top down), also when its window was made after theirs.
void ExpectBusyNoticeInFront(const RunningProgram& program) {
    const HWND memo = program.Control(L"Edit", nullptr);
    EXPECT_EQ(WindowText(memo), L"\r\n\r\n\r\n                ただ今計算中です。\r\n\r\n"
                                L"      終了するまで、 しばらくお待ちください。");
    std::vector<HWND> zOrder;
    for (HWND w = GetWindow(program.MainWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
        zOrder.push_back(w);
    const auto memoAt = std::find(zOrder.begin(), zOrder.end(), memo);
    ASSERT_NE(memoAt, zOrder.end());
    for (HWND button : program.Controls(L"Button"))
        EXPECT_GT(std::find(zOrder.begin(), zOrder.end(), button), memoAt);
}

TEST(AnalysisRun, CompletesTwiceWithTheSelectionFileTheWorkbookAndTheCompletionMessage) {
    RunFixture f;
    f.sheet.Script("write 100 C0FFEE\nwait go\n");
    const fs::path chosen = f.work / L"既存.txt";
    std::ofstream(chosen, std::ios::binary) << "keep me";
    f.Start();
    RunningProgram& program = *f.program;
    EXPECT_EQ(WindowText(ApplicationWindow(program)), L"Brisanta");
    // The program's GDI objects after each run, where the system counts them (Wine does
    // not: it answers 0).
    DWORD gdiObjects[3] = {};

    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        if (run == 2) {
            // A fresh dialog: nothing ticked, 計算 disabled.
            Dialog dialog(program);
            EXPECT_EQ(dialog.MemoText(), L"");
            EXPECT_FALSE(IsWindowEnabled(dialog.Calculate()));
            ASSERT_TRUE(dialog.Key(VK_ESCAPE));
            ASSERT_TRUE(WaitUntil([&] { return !dialog.Open(); }));
            f.sheet.Script("wait go\n");
            f.sheet.Remove(L"go");
        }
        ASSERT_TRUE(ChooseSapporo(program));
        const HWND save = SaveDialog(program);
        ASSERT_NE(save, nullptr);
        EXPECT_EQ(WindowText(FileNameField(save)), L"Dummy.dat");
        ASSERT_TRUE(ChooseFile(save, chosen.wstring()));

        // Busy while the workbook runs; the selection file lies beside it.
        ASSERT_TRUE(WaitUntil([&] { return f.sheet.RecordExists(); }, 15000));
        EXPECT_TRUE(WaitUntil([&] { return Busy(program); }));
        ExpectBusyNoticeInFront(program);
        EXPECT_TRUE(fs::exists(f.folder.System() / L"SelectedCity.dat"));
        f.sheet.Write(L"go", "");

        const HWND done = WaitForMessage(program, L"情報", Completion);
        ASSERT_NE(done, nullptr);
        EXPECT_TRUE(TopMost(program.MainWindow()));
        EXPECT_EQ(WindowText(ApplicationWindow(program)), L"情報");
        EXPECT_EQ(ButtonCaptions(done), std::vector<std::wstring>{L"OK"});
        EXPECT_TRUE(Idle(program));
        ASSERT_TRUE(Press(done, L"OK"));
        EXPECT_TRUE(WaitUntil([&] { return !TopMost(program.MainWindow()); }));

        EXPECT_EQ(f.sheet.Read(standin::SelectionCopy),
                  SelectionFor(f, L"札幌圏", f.work.wstring()));
        EXPECT_EQ(f.sheet.Recorded(L"directory"), f.folder.System().wstring());
        EXPECT_EQ(f.sheet.Recorded(L"workbook"), (f.folder.System() / L"Chart_R3.xlsm").wstring());
        EXPECT_EQ(f.sheet.Recorded(L"firstbyte"), L"0x50");
        std::string expected = StoredWorkbook();
        expected.replace(100, 3, "\xC0\xFF\xEE");
        EXPECT_EQ(ReadBytes(f.folder.System() / L"KOV.sys"), expected);
        EXPECT_EQ(GetFileAttributesW((f.folder.System() / L"KOV.sys").c_str()) &
                      (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN),
                  0u);
        EXPECT_FALSE(fs::exists(f.folder.System() / L"Chart_R3.xlsm"));
        EXPECT_FALSE(fs::exists(f.folder.System() / L"SelectedCity.dat"));
        EXPECT_EQ(ReadBytes(chosen), "keep me");
        EXPECT_FALSE(fs::exists(f.work / L"Dummy.dat"));
        f.sheet.Remove(standin::RecordFile);
        ASSERT_TRUE(program.Settled());
        gdiObjects[run] = GetGuiResources(program.Process(), GR_GDIOBJECTS);
    }
    EXPECT_EQ(WindowText(ApplicationWindow(program)), L"情報");
    // The second run leaves no more behind than the first: what a painting selected went
    // back before its DC did, and what a run made it deleted.
    if (gdiObjects[1] != 0) {
        EXPECT_LE(gdiObjects[2], gdiObjects[1] + 8);
    }
}

TEST(AnalysisRun, CancellingEitherDialogEndsTheRunWithoutWritingAnything) {
    RunFixture f;
    f.Start();
    RunningProgram& program = *f.program;
    const auto before = f.folder.Snapshot();
    {
        Dialog dialog(program);
        ASSERT_TRUE(dialog.ClickItem(0, true));
        ASSERT_TRUE(dialog.Key(VK_ESCAPE));
        ASSERT_TRUE(WaitUntil([&] { return !dialog.Open(); }));
    }
    EXPECT_EQ(WaitForMessage(program, L"情報", FolderPrompt, 1000), nullptr);
    EXPECT_TRUE(Idle(program));

    ASSERT_TRUE(ChooseSapporo(program));
    const HWND save = SaveDialog(program);
    ASSERT_NE(save, nullptr);
    ASSERT_TRUE(CancelDialog(save));
    // The run has ended once the main window is enabled again and has handled what followed.
    ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(program.MainWindow()); }));
    ASSERT_TRUE(program.Settled());
    EXPECT_TRUE(program.OtherWindows().empty());
    EXPECT_TRUE(Idle(program));
    EXPECT_EQ(f.folder.Snapshot(), before);
    EXPECT_FALSE(f.sheet.RecordExists());
}

TEST(AnalysisRun, AWorkingFolderAtADriveRootKeepsItsBackslash) {
    RunFixture f;
    f.Start();
    ASSERT_TRUE(ChooseSapporo(*f.program, L"根"));
    ASSERT_TRUE(ChooseFile(SaveDialog(*f.program), L"W:\\Dummy.dat"));
    ASSERT_NE(WaitForMessage(*f.program, L"情報", Completion), nullptr);
    EXPECT_EQ(f.sheet.Read(standin::SelectionCopy), SelectionFor(f, L"根", L"W:\\"));
}

// Going to the folder by typing its path empties the file-name box; the proposed name comes
// back, so that the save button chooses that folder at once.
TEST(AnalysisRun, ATypedFolderPathKeepsTheNameToSaveUnder) {
    RunFixture f;
    f.Start();
    ASSERT_TRUE(ChooseSapporo(*f.program));
    const HWND save = SaveDialog(*f.program);
    ASSERT_NE(save, nullptr);
    const std::wstring folder = f.work.wstring();
    ASSERT_TRUE(EnterFileName(save, folder));
    ASSERT_TRUE(PressSave(save));
    const HWND field = FileNameField(save);
    ASSERT_TRUE(WaitUntil([&] { return WindowText(field) == L"Dummy.dat"; }))
        << "the file-name box holds \"" << WideToUtf8(WindowText(field)) << "\"";
    EXPECT_TRUE(IsWindowVisible(save));
    ASSERT_TRUE(PressSave(save));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(save); }));
    ASSERT_NE(WaitForMessage(*f.program, L"情報", Completion), nullptr);
    EXPECT_EQ(f.sheet.Read(standin::SelectionCopy), SelectionFor(f, L"札幌圏", folder));
}

TEST(AnalysisRun, TheShippedCatalogueHandsOverSixDigitCodesWithTheirLeadingZero) {
    RunFixture f(RunFixture::Catalogue::Shipped);
    f.Start();
    {
        Dialog dialog(*f.program);
        ASSERT_EQ(dialog.Item(0), L"札幌市");
        ASSERT_TRUE(dialog.ClickItem(0, true));
        ASSERT_TRUE(dialog.ClickMiddle(dialog.Control(L"Button", L"東北")));
        ASSERT_TRUE(WaitUntil([&] { return dialog.Item(0) == L"青森市"; }));
        ASSERT_TRUE(dialog.ClickItem(0, true));
        ASSERT_TRUE(dialog.NameRegion(L"北の二市"));
        ASSERT_TRUE(dialog.ClickMiddle(dialog.Calculate()));
        ASSERT_TRUE(WaitUntil([&] { return !dialog.Open(); }));
    }
    ASSERT_TRUE(ChooseFile(SaveDialog(*f.program), (f.work / L"Dummy.dat").wstring()));
    ASSERT_TRUE(AcknowledgeCompletion(*f.program));
    EXPECT_EQ(f.sheet.Read(standin::SelectionCopy),
              SelectionFor(f, L"北の二市", f.work.wstring(),
                           L"011002 札幌市 1 10 1 0\r\n022012 青森市 1 0 2 0\r\n"));
}

// Space ticks without storing the tick; a change of prefecture stores it before the list
// is emptied, so it is there on coming back and goes into the selection file.
TEST(AnalysisRun, ASpaceTickSurvivesAnotherPrefectureOfTheRegionAndIsHandedOver) {
    RunFixture f(RunFixture::Catalogue::Shipped);
    f.Start();
    {
        Dialog dialog(*f.program);
        ASSERT_TRUE(dialog.ClickMiddle(dialog.Control(L"Button", L"東北")));
        ASSERT_TRUE(WaitUntil([&] { return dialog.Item(1) == L"弘前市"; }));
        // 青森市 with a click, which enables 計算; 弘前市 highlighted by its name, then Space.
        ASSERT_TRUE(dialog.ClickItem(0, true));
        ASSERT_TRUE(dialog.ClickItem(1, false));
        ASSERT_TRUE(dialog.Key(VK_SPACE));
        ASSERT_TRUE(WaitUntil([&] { return dialog.Ticked(1); }));
        ASSERT_EQ(dialog.MemoText(), L"青森市"); // nothing stored yet

        // The list shows the prefecture once the click has been handled.
        ASSERT_TRUE(dialog.ClickMiddle(dialog.Control(L"Button", L"岩手県")));
        ASSERT_TRUE(WaitUntil([&] { return dialog.Item(0) == L"盛岡市"; }));
        ASSERT_TRUE(dialog.ClickMiddle(dialog.Control(L"Button", L"青森県")));
        ASSERT_TRUE(WaitUntil([&] { return dialog.Item(1) == L"弘前市"; }));
        EXPECT_TRUE(dialog.Ticked(1));
        EXPECT_TRUE(dialog.Ticked(0));

        ASSERT_TRUE(dialog.NameRegion(L"津軽"));
        ASSERT_TRUE(dialog.ClickMiddle(dialog.Calculate()));
        ASSERT_TRUE(dialog.WaitClosed());
    }
    ASSERT_TRUE(ChooseFile(SaveDialog(*f.program), (f.work / L"Dummy.dat").wstring()));
    ASSERT_TRUE(AcknowledgeCompletion(*f.program));
    EXPECT_EQ(f.sheet.Read(standin::SelectionCopy),
              SelectionFor(f, L"津軽", f.work.wstring(),
                           L"022012 青森市 1 0 2 0\r\n022021 弘前市 1 0 2 0\r\n"));
}

// The catalogue is of 1 October 2010: today's 西尾市 is the 西尾市 of that day and the three
// towns it absorbed in 2011, each handed over with its code of that day. The towns lie below
// the list's visible rows, so the list is scrolled to its end with the End key.
TEST(AnalysisRun, TheFourMunicipalitiesOfTodaysNishioAreHandedOverWithTheirCodesOf2010) {
    RunFixture f(RunFixture::Catalogue::Shipped);
    f.Start();
    {
        Dialog dialog(*f.program);
        ASSERT_TRUE(dialog.ClickMiddle(dialog.Control(L"Button", L"中部・北陸")));
        const HWND aichi = dialog.Control(L"Button", L"愛知県");
        ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(aichi) != FALSE; }));
        ASSERT_TRUE(dialog.ClickMiddle(aichi));
        ASSERT_TRUE(WaitUntil([&] { return dialog.Item(0) == L"名古屋市"; }));
        const auto indexOf = [&](const std::wstring& name) {
            for (int i = 0; i < dialog.ItemCount(); ++i)
                if (dialog.Item(i) == name) return i;
            return -1;
        };
        const int nishio = indexOf(L"西尾市");
        ASSERT_GE(nishio, 0);
        ASSERT_TRUE(dialog.ClickItem(nishio, true));
        ASSERT_TRUE(dialog.Key(VK_END));
        ASSERT_TRUE(WaitUntil([&] { return dialog.Highlighted() == dialog.ItemCount() - 1; }));
        for (const wchar_t* town : {L"一色町", L"吉良町", L"幡豆町"}) {
            SCOPED_TRACE(testing::PrintToString(std::wstring(town)));
            const int index = indexOf(town);
            ASSERT_GT(index, nishio);
            ASSERT_TRUE(dialog.ClickItem(index, true));
        }
        ASSERT_TRUE(
            WaitUntil([&] { return dialog.MemoText() == L"西尾市\t一色町\t吉良町\t幡豆町"; }));
        ASSERT_TRUE(dialog.NameRegion(L"西尾"));
        ASSERT_TRUE(dialog.ClickMiddle(dialog.Calculate()));
        ASSERT_TRUE(dialog.WaitClosed());
    }
    ASSERT_TRUE(ChooseFile(SaveDialog(*f.program), (f.work / L"Dummy.dat").wstring()));
    ASSERT_TRUE(AcknowledgeCompletion(*f.program));
    EXPECT_EQ(f.sheet.Read(standin::SelectionCopy),
              SelectionFor(f, L"西尾", f.work.wstring(),
                           L"232131 西尾市 1 0 23 0\r\n234818 一色町 2 0 23 0\r\n"
                           L"234826 吉良町 2 0 23 0\r\n234834 幡豆町 2 0 23 0\r\n"));
}

TEST(AnalysisRun, AFolderNameTheCodePageCannotHoldIsRefusedBeforeAnythingIsWritten) {
    RunFixture f;
    const fs::path cafe = f.folder.Elsewhere() / L"Café";
    fs::create_directories(cafe);
    f.Start();
    const auto before = f.folder.Snapshot();
    ASSERT_TRUE(ChooseSapporo(*f.program));
    ASSERT_TRUE(ChooseFile(SaveDialog(*f.program), (cafe / L"Dummy.dat").wstring()));
    const HWND warning = WaitForMessage(*f.program, L"警告", Unreadable);
    ASSERT_NE(warning, nullptr);
    bool named = false;
    for (const std::wstring& text : ChildTexts(warning))
        named = named || text.find(cafe.wstring()) != std::wstring::npos;
    EXPECT_TRUE(named);
    EXPECT_TRUE(Idle(*f.program));
    ASSERT_TRUE(Press(warning, L"OK"));
    EXPECT_EQ(f.folder.Snapshot(), before);
    EXPECT_FALSE(f.sheet.RecordExists());
    EXPECT_TRUE(Idle(*f.program));
}

TEST(AnalysisRun, WithNeitherWorkbookFormTheWarningEndsTheRunAndTheWindowStaysOnTop) {
    RunFixture f;
    fs::remove(f.folder.System() / L"KOV.sys");
    f.Start();
    ASSERT_TRUE(ChooseSapporo(*f.program));
    ASSERT_TRUE(ChooseFile(SaveDialog(*f.program), (f.work / L"Dummy.dat").wstring()));
    const HWND warning = WaitForMessage(*f.program, L"警告", Missing);
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(ButtonCaptions(warning), std::vector<std::wstring>{L"はい(&Y)"});
    EXPECT_TRUE(Busy(*f.program));
    EXPECT_FALSE(TopMost(f.program->MainWindow()));
    ASSERT_TRUE(Press(warning, L"はい(&Y)"));
    EXPECT_TRUE(WaitUntil([&] { return Idle(*f.program); }));
    // The stay-on-top style comes back after the idle state, in the same handler.
    ASSERT_TRUE(f.program->Settled());
    EXPECT_TRUE(TopMost(f.program->MainWindow()));
    EXPECT_TRUE(
        WaitUntil([&] { return f.program->Focus() == f.program->Control(L"Button", RunButton); }));
    EXPECT_TRUE(fs::exists(f.folder.System() / L"SelectedCity.dat"));
    EXPECT_FALSE(f.sheet.RecordExists());
    EXPECT_EQ(WindowText(ApplicationWindow(*f.program)), L"Brisanta");
}

TEST(AnalysisRun, ARunnableFormLeftByAnEarlierRunIsLaunchedAndStored) {
    RunFixture f;
    fs::remove(f.folder.System() / L"KOV.sys");
    std::string runnable = StoredWorkbook();
    runnable[0] = 0x50;
    f.folder.Write(L"System\\Chart_R3.xlsm", runnable);
    f.Start();
    ASSERT_TRUE(ChooseSapporo(*f.program));
    ASSERT_TRUE(ChooseFile(SaveDialog(*f.program), (f.work / L"Dummy.dat").wstring()));
    ASSERT_TRUE(AcknowledgeCompletion(*f.program));
    EXPECT_EQ(f.sheet.Recorded(L"firstbyte"), L"0x50");
    EXPECT_EQ(ReadBytes(f.folder.System() / L"KOV.sys"), StoredWorkbook());
    EXPECT_FALSE(fs::exists(f.folder.System() / L"Chart_R3.xlsm"));
}

TEST(AnalysisRun, AnErrorWhilePreparingIsReportedAfterTheWindowWentIdle) {
    RunFixture f;
    f.Start();
    const fs::path stored = f.folder.System() / L"KOV.sys";
    // Another process holds the stored workbook and lets nobody else in.
    UniqueFile holder(
        CreateFileW(stored.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(holder);
    ASSERT_TRUE(ChooseSapporo(*f.program));
    ASSERT_TRUE(ChooseFile(SaveDialog(*f.program), (f.work / L"Dummy.dat").wstring()));
    const HWND report = WaitForMessage(*f.program, L"Brisanta", L"I/O エラー 32.");
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(Idle(*f.program));
    ASSERT_TRUE(Press(report, L"OK"));
    holder.reset();
    EXPECT_TRUE(fs::exists(f.folder.System() / L"SelectedCity.dat"));
    EXPECT_EQ(ReadBytes(stored), StoredWorkbook());

    // The next run finds everything as the failure left it and completes.
    ASSERT_TRUE(ChooseSapporo(*f.program));
    ASSERT_TRUE(ChooseFile(SaveDialog(*f.program), (f.work / L"Dummy.dat").wstring()));
    ASSERT_TRUE(AcknowledgeCompletion(*f.program));
    EXPECT_EQ(ReadBytes(stored), StoredWorkbook());
    EXPECT_FALSE(fs::exists(f.folder.System() / L"SelectedCity.dat"));
}

// Hides the spreadsheet association from the whole prefix while it lives.
class NoSheetAssociation {
public:
    NoSheetAssociation() {
        wchar_t value[128] = L"";
        LONG size = sizeof value;
        RegQueryValueW(HKEY_CLASSES_ROOT, L".xlsm", value, &size);
        saved_ = value;
        RegDeleteKeyW(HKEY_CLASSES_ROOT, L".xlsm");
    }
    ~NoSheetAssociation() {
        RegSetValueW(HKEY_CLASSES_ROOT, L".xlsm", REG_SZ, saved_.c_str(),
                     static_cast<DWORD>(saved_.size() * sizeof(wchar_t)));
    }
    bool Had() const { return !saved_.empty(); }

private:
    std::wstring saved_;
};

TEST(AnalysisRun, ARefusedLaunchIsReportedAsSuchAndTheWorkbookStored) {
    RunFixture f;
    f.Start();
    ASSERT_TRUE(ChooseSapporo(*f.program));
    const HWND save = SaveDialog(*f.program);
    ASSERT_NE(save, nullptr);
    NoSheetAssociation none;
    ASSERT_TRUE(none.Had());
    ASSERT_TRUE(ChooseFile(save, (f.work / L"Dummy.dat").wstring()));
    // The shell's own message first, then the program's.
    HWND warning = nullptr;
    bool shellAnswered = false;
    ASSERT_TRUE(WaitUntil(
        [&] {
            for (HWND w : f.program->OtherWindows())
                if (WindowText(w) == L"エラー") shellAnswered = Press(w, L"OK") || shellAnswered;
            warning = WaitForMessage(*f.program, L"警告", LaunchRefused, 100);
            return warning != nullptr;
        },
        15000));
    EXPECT_TRUE(shellAnswered);
    EXPECT_TRUE(Idle(*f.program));
    EXPECT_EQ(WaitForMessage(*f.program, L"情報", Completion, 100), nullptr);
    ASSERT_TRUE(Press(warning, L"OK"));
    EXPECT_EQ(ReadBytes(f.folder.System() / L"KOV.sys"), StoredWorkbook());
    EXPECT_FALSE(fs::exists(f.folder.System() / L"SelectedCity.dat"));
    EXPECT_FALSE(f.sheet.RecordExists());
    EXPECT_EQ(WindowText(ApplicationWindow(*f.program)), L"Brisanta");
}

TEST(AnalysisRun, ACloseDuringTheRunWaitsForTheWorkbookAndThenEndsTheProgram) {
    const struct {
        const char* name;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    } closes[] = {
        {"close box", WM_SYSCOMMAND, SC_CLOSE, 0},
        {"Alt+F4", WM_SYSKEYDOWN, VK_F4, 0x20000001},
    };
    for (const auto& close : closes) {
        SCOPED_TRACE(close.name);
        RunFixture f;
        f.sheet.Script("wait go\nwrite 200 BEEF\n");
        f.Start();
        ASSERT_TRUE(ChooseSapporo(*f.program));
        ASSERT_TRUE(ChooseFile(SaveDialog(*f.program), (f.work / L"Dummy.dat").wstring()));
        ASSERT_TRUE(WaitUntil([&] { return f.sheet.RecordExists(); }, 15000));

        PostMessageW(f.program->MainWindow(), close.message, close.wParam, close.lParam);
        // A session end asked for meanwhile is refused.
        DWORD_PTR answer = TRUE;
        SendMessageTimeoutW(f.program->MainWindow(), WM_QUERYENDSESSION, 0, 0, SMTO_ABORTIFHUNG,
                            5000, &answer);
        EXPECT_EQ(answer, static_cast<DWORD_PTR>(FALSE));
        EXPECT_FALSE(f.program->WaitForExit(1000));
        EXPECT_TRUE(fs::exists(f.folder.System() / L"SelectedCity.dat"));
        EXPECT_TRUE(Busy(*f.program));

        f.sheet.Write(L"go", "");
        ASSERT_TRUE(AcknowledgeCompletion(*f.program));
        EXPECT_TRUE(f.program->WaitForExit());
        std::string expected = StoredWorkbook();
        expected.replace(200, 2, "\xBE\xEF");
        EXPECT_EQ(ReadBytes(f.folder.System() / L"KOV.sys"), expected);
        EXPECT_FALSE(fs::exists(f.folder.System() / L"SelectedCity.dat"));
    }
}

TEST(AnalysisRun, AWorkbookHandedToAnotherProcessIsWaitedForThroughASaveByRename) {
    const struct {
        const char* name;
        std::string launcher, child;
        bool launcherHolds;
    } cases[] = {
        // The other process saves through a temporary file and a rename while it holds it.
        {"save through a rename", "close\nspawn child.txt\nwait child-holding\n",
         "open\nmark child-holding\nsleep 800\nclose\nreplace 300 ABCD\nsleep 400\nopen\n"
         "sleep 800\nmark child-releasing\nclose\n",
         true},
        // The launcher ends before the other process opens the workbook.
        {"late opener", "spawn child.txt\n",
         "sleep 1500\nopen\nwrite 300 ABCD\nsleep 800\nmark child-releasing\nclose\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunFixture f;
        f.sheet.Script(c.launcher, c.launcherHolds);
        f.sheet.Write(L"child.txt", c.child);
        f.Start();
        ASSERT_TRUE(ChooseSapporo(*f.program));
        ASSERT_TRUE(ChooseFile(SaveDialog(*f.program), (f.work / L"Dummy.dat").wstring()));
        const HWND done = WaitForMessage(*f.program, L"情報", Completion, 30000);
        ASSERT_NE(done, nullptr);
        EXPECT_TRUE(f.sheet.Has(L"child-releasing"));
        ASSERT_TRUE(Press(done, L"OK"));
        EXPECT_FALSE(f.sheet.Has(standin::ErrorFile)) << f.sheet.Error();
        std::string expected = StoredWorkbook();
        expected.replace(300, 2, "\xAB\xCD");
        EXPECT_EQ(ReadBytes(f.folder.System() / L"KOV.sys"), expected);
    }
}

// Points .xlsm at the stand-in's DDE registration while it lives.
class DdeAssociation {
public:
    DdeAssociation() { Set(L"Brisanta.StandinSheetDde"); }
    ~DdeAssociation() { Set(L"Brisanta.StandinSheet"); }
    DdeAssociation(const DdeAssociation&) = delete;
    DdeAssociation& operator=(const DdeAssociation&) = delete;

private:
    static void Set(const wchar_t* progId) {
        RegSetValueW(HKEY_CLASSES_ROOT, L".xlsm", REG_SZ, progId, 0);
    }
};

// The stand-in started as an application already running; ended with the test if it has
// not ended by itself.
class RunningSheet {
public:
    RunningSheet() : process_(L"\"" + BuildPath(STANDIN_SHEET_EXE).wstring() + L"\" --dde") {}

    [[nodiscard]] bool Ends() const { return process_.WaitForExit(10000); }

private:
    ChildProcess process_;
};

// A spreadsheet application already running takes the workbook over through DDE: the
// shell starts no process and returns no handle, and the run waits on the workbook itself
// until that application lets it go.
TEST(AnalysisRun, WithoutAProcessHandleTheRunWaitsUntilTheRunningApplicationLetsGo) {
    RunFixture f;
    f.sheet.Script("write 100 C0FFEE\nwait go\n");
    const DdeAssociation association;
    const RunningSheet server;
    ASSERT_TRUE(f.sheet.WaitFor(standin::DdeReady));
    f.Start();
    RunningProgram& program = *f.program;

    ASSERT_TRUE(ChooseSapporo(program));
    ASSERT_TRUE(ChooseFile(SaveDialog(program), (f.work / L"Dummy.dat").wstring()));
    ASSERT_TRUE(WaitUntil([&] { return f.sheet.RecordExists(); }, 15000));
    // The workbook came to the running application, not to a process started for it.
    EXPECT_NE(f.sheet.Recorded(L"commandline").find(L"--dde"), std::wstring::npos);
    EXPECT_EQ(f.sheet.Recorded(L"workbook"), (f.folder.System() / L"Chart_R3.xlsm").wstring());
    // Still busy well after the launch, for as long as the workbook is held: the wait
    // lasting is what is tested, so this one looks for the fault for a fixed time.
    EXPECT_FALSE(WaitUntil(
        [&] { return !Busy(program) || WaitForMessage(program, L"情報", Completion, 0); }, 2500));

    f.sheet.Write(L"go", "");
    const HWND done = WaitForMessage(program, L"情報", Completion, 15000);
    ASSERT_NE(done, nullptr);
    EXPECT_TRUE(Press(done, L"OK"));
    std::string expected = StoredWorkbook();
    expected.replace(100, 3, "\xC0\xFF\xEE");
    EXPECT_EQ(ReadBytes(f.folder.System() / L"KOV.sys"), expected);
    EXPECT_TRUE(server.Ends());
}

// A close asked for while another process holds the workbook ends the wait: the workbook
// stays under its runnable name for the next run, and the user is told so.
TEST(AnalysisRun, ACloseWhileAnotherProcessHoldsTheWorkbookEndsTheWaitAndTheProgram) {
    const struct {
        const char* name;
        bool alreadyRunning;
    } cases[] = {
        // The launched process handed the workbook on and ended.
        {"handed on", false},
        // An application already running took it over: the launch gave no process.
        {"already running", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunFixture f;
        std::optional<DdeAssociation> association;
        std::optional<RunningSheet> server;
        if (c.alreadyRunning) {
            f.sheet.Script("mark child-holding\nwait letgo\n");
            association.emplace();
            server.emplace();
            ASSERT_TRUE(f.sheet.WaitFor(standin::DdeReady));
        } else {
            f.sheet.Script("close\nspawn child.txt\nwait child-holding\n");
            f.sheet.Write(L"child.txt", "open\nmark child-holding\nwait letgo\nclose\n");
        }
        f.Start();
        ASSERT_TRUE(ChooseSapporo(*f.program));
        ASSERT_TRUE(ChooseFile(SaveDialog(*f.program), (f.work / L"Dummy.dat").wstring()));
        ASSERT_TRUE(f.sheet.WaitFor(L"child-holding"));
        if (c.alreadyRunning)
            // The launch is over once the shell has ended its conversation: a close that
            // comes while the launch still runs counts as asked for before the hand-over,
            // which waits for the other process. From then on, the program looks at the
            // workbook before it takes a message.
            ASSERT_TRUE(f.sheet.WaitFor(standin::DdeDone));
        else {
            // Only the other process holds it now. The close may come while the program
            // still dispatches what the launcher's end brought it (the activation moves
            // back to it): the program sees the end before it takes the next message.
            ASSERT_TRUE(LauncherEnds(f.sheet));
        }
        ASSERT_TRUE(Busy(*f.program));
        PostMessageW(f.program->MainWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);

        const HWND warning = WaitForMessage(*f.program, L"警告", StillHeld);
        ASSERT_NE(warning, nullptr);
        EXPECT_EQ(ButtonCaptions(warning), std::vector<std::wstring>{L"OK"});
        ASSERT_TRUE(Press(warning, L"OK"));
        EXPECT_TRUE(f.program->WaitForExit());
        // The selection file stays beside the workbook that is still open.
        EXPECT_TRUE(fs::exists(f.folder.System() / L"SelectedCity.dat"));
        f.sheet.Write(L"letgo", "");
        std::string runnable = StoredWorkbook();
        runnable[0] = 0x50;
        EXPECT_TRUE(
            WaitUntil([&] { return ReadBytes(f.folder.System() / L"Chart_R3.xlsm") == runnable; }));
        EXPECT_FALSE(fs::exists(f.folder.System() / L"KOV.sys"));
        if (server) {
            EXPECT_TRUE(server->Ends());
        }
    }
}
} // namespace

namespace {
// A run tried by hand: the stand-in without a script shows the selection it received and
// leaves a result file in the working folder.
TEST(AnalysisRun, TheDemonstrationShowsTheSelectionAndWritesAResultFile) {
    RunFixture f;
    f.sheet.Remove(standin::ScriptFile);
    f.Start();
    ASSERT_TRUE(ChooseSapporo(*f.program, L"道央"));
    ASSERT_TRUE(ChooseFile(SaveDialog(*f.program), (f.work / L"Dummy.dat").wstring()));
    const HWND demo = WaitForWindow(0, L"表計算ソフト (デモ)", L"地域名称: 道央");
    ASSERT_NE(demo, nullptr);
    EXPECT_TRUE(Busy(*f.program));
    const std::string result = ReadBytes(f.work / L"分析結果(デモ).txt");
    EXPECT_NE(result.find(Sjis(L"01201 札幌市 10 20 30 -4")), std::string::npos);
    EXPECT_NE(result.find(Sjis(L"作業フォルダー: " + f.work.wstring())), std::string::npos);
    // The user's hold, the behaviour under test: held for less than one look of the wait,
    // the workbook would count as never taken up, and the program's looks cannot be seen
    // from outside.
    Sleep(1000);
    ASSERT_TRUE(Press(demo, L"OK"));
    ASSERT_TRUE(AcknowledgeCompletion(*f.program));
}
} // namespace
