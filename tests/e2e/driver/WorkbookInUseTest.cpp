// One run at a time per program folder, through the real program: a second window of the
// same folder, and a program killed while its spreadsheet application holds the workbook,
// find the workbook in use and leave everything of the other run as it is, and a second
// window runs once the first has stored its workbook back; a workbook
// that was written between two looks of the wait was opened; a session end is refused
// only while the workbook is out.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/e2e/driver/MessageWindows.h"
#include "tests/e2e/driver/Program.h"
#include "tests/e2e/driver/RunSteps.h"
#include "tests/e2e/driver/SelectionDialog.h"

namespace fs = std::filesystem;
using namespace e2e;

namespace {
constexpr wchar_t InUse[] = L"分析用のブックが使用中です（別のウィンドウで実行中か、表計算ソフトで"
                            L"開かれたままです）。そちらを終えてから、もう一度実行して下さい。";
constexpr wchar_t NeverOpened[] = L"表計算ソフトが分析用のブックを開かなかったため";

// Presses the run button of a program whose workbook is in use: the warning shows, with
// one OK button, instead of the selection dialog, and the window is idle once it is gone.
void ExpectInUseWarning(const RunningProgram& program) {
    PostMessageW(program.Control(L"Button", RunButton), BM_CLICK, 0, 0);
    const HWND warning = WaitForMessage(program, L"警告", InUse);
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(ButtonCaptions(warning), std::vector<std::wstring>{L"OK"});
    EXPECT_EQ(WaitForOther(program, DialogCaption, 0), nullptr);
    ASSERT_TRUE(Press(warning, L"OK"));
    EXPECT_TRUE(WaitUntil([&] { return Idle(program); }));
    ASSERT_TRUE(program.Settled());
    EXPECT_EQ(WaitForOther(program, DialogCaption, 0), nullptr);
}

// The files of the System folder with their bytes (the rest of the folder is the program's).
std::map<std::wstring, std::string> SystemFiles(const RunFixture& f) {
    std::map<std::wstring, std::string> files = f.folder.Snapshot();
    std::erase_if(files, [](const auto& file) { return file.first.rfind(L"System\\", 0) != 0; });
    return files;
}

std::string Patched(std::string bytes, size_t offset, const std::string& with) {
    return bytes.replace(offset, with.size(), with);
}

// Runs the workbook of a program whose dialog and save dialog are answered as a user does.
[[nodiscard]] bool StartRun(RunFixture& f, RunningProgram& program) {
    return ChooseSapporo(program) &&
           ChooseFile(SaveDialog(program), (f.work / L"Dummy.dat").wstring());
}

// Starts the program and a run whose stand-in writes the workbook and holds it until
// "go"; true once it has written.
[[nodiscard]] bool StartHeldRun(RunFixture& f) {
    f.sheet.Script("write 100 C0FFEE\nmark written\nwait go\n");
    f.Start();
    return StartRun(f, *f.program) && f.sheet.WaitFor(L"written");
}

TEST(WorkbookInUse, ASecondWindowOfTheFolderNeitherRunsNorCleansUpWhileTheFirstRunHoldsIt) {
    RunFixture f;
    ASSERT_TRUE(StartHeldRun(f));
    const auto during = SystemFiles(f);
    ASSERT_EQ(during.count(L"System\\SelectedCity.dat"), 1u);

    RunningProgram second(f.folder, f.folder.Elsewhere());
    ExpectInUseWarning(second);
    EXPECT_EQ(SystemFiles(f), during);
    // The idle second window closes without taking the first run's selection file along.
    PostMessageW(second.MainWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
    ASSERT_TRUE(second.WaitForExit());
    EXPECT_EQ(SystemFiles(f), during);

    // The first run completes as before.
    f.sheet.Mark(L"go");
    ASSERT_TRUE(AcknowledgeCompletion(*f.program));
    EXPECT_EQ(ReadBytes(f.folder.System() / L"KOV.sys"),
              Patched(StoredWorkbook(), 100, "\xC0\xFF\xEE"));
    EXPECT_FALSE(fs::exists(f.folder.System() / L"SelectedCity.dat"));
    EXPECT_FALSE(fs::exists(f.folder.System() / L"Run.lock"));
}

TEST(WorkbookInUse, AfterAProgramWasKilledItsHeldWorkbookIsWaitedOutAndThenStoredWithBothChanges) {
    RunFixture f;
    ASSERT_TRUE(StartHeldRun(f));
    ASSERT_TRUE(TerminateProcess(f.program->Process(), 1));
    ASSERT_TRUE(f.program->WaitForExit());
    // The lock went with the killed process.
    EXPECT_TRUE(WaitUntil([&] { return !fs::exists(f.folder.System() / L"Run.lock"); }));

    RunningProgram again(f.folder, f.folder.Elsewhere());
    const auto held = SystemFiles(f);
    ExpectInUseWarning(again);
    EXPECT_EQ(SystemFiles(f), held);

    f.sheet.Mark(L"go");
    ASSERT_TRUE(LauncherEnds(f.sheet));
    f.sheet.Remove(standin::RecordFile);
    f.sheet.Script("write 200 BEEF\n");
    ASSERT_TRUE(StartRun(f, again));
    ASSERT_TRUE(AcknowledgeCompletion(again));
    EXPECT_EQ(ReadBytes(f.folder.System() / L"KOV.sys"),
              Patched(Patched(StoredWorkbook(), 100, "\xC0\xFF\xEE"), 200, "\xBE\xEF"));
    EXPECT_FALSE(fs::exists(f.folder.System() / L"Chart_R3.xlsm"));
}

// The lock goes once the workbook is stored back: a second window of the folder runs its
// own analysis while the first still shows its completion message.
TEST(WorkbookInUse, ASecondWindowRunsWhileTheFirstShowsItsCompletion) {
    RunFixture f;
    f.sheet.Script("write 100 C0FFEE\n");
    f.Start();
    ASSERT_TRUE(StartRun(f, *f.program));
    const HWND done = WaitForMessage(*f.program, L"情報", Completion);
    ASSERT_NE(done, nullptr) << f.sheet.Error();
    EXPECT_FALSE(fs::exists(f.folder.System() / L"Run.lock"));

    // The first window stays above all others while its message shows: both go aside, out
    // of the way of the second window's dialogs, which the test clicks.
    for (const HWND window : {f.program->MainWindow(), done})
        SetWindowPos(window, nullptr, 1000, 800, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RunningProgram second(f.folder, f.folder.Elsewhere());
    ASSERT_TRUE(LauncherEnds(f.sheet));
    f.sheet.Remove(standin::RecordFile);
    f.sheet.Script("write 200 BEEF\n");
    ASSERT_TRUE(StartRun(f, second));
    ASSERT_TRUE(AcknowledgeCompletion(second));
    ASSERT_TRUE(Press(done, L"OK"));
    EXPECT_EQ(ReadBytes(f.folder.System() / L"KOV.sys"),
              Patched(Patched(StoredWorkbook(), 100, "\xC0\xFF\xEE"), 200, "\xBE\xEF"));
}

// The stand-in opens, writes and closes the workbook at once, between two looks of the
// wait, and lives on; a session end asked for while the completion message shows is not
// refused, as the workbook is stored back by then.
TEST(WorkbookInUse, AWorkbookWrittenAtOnceWasOpenedAndItsCompletionLetsTheSessionEnd) {
    RunFixture f;
    f.sheet.Script("write 100 C0FFEE\nmark written\nwait go\n", false);
    f.Start();
    ASSERT_TRUE(StartRun(f, *f.program));
    ASSERT_TRUE(f.sheet.WaitFor(L"written"));
    f.sheet.Mark(L"go");
    ASSERT_TRUE(LauncherEnds(f.sheet));

    const HWND done = WaitForMessage(*f.program, L"情報", Completion);
    ASSERT_NE(done, nullptr) << "the never-opened warning showed: "
                             << (WaitForMessage(*f.program, L"警告", NeverOpened, 30000) !=
                                 nullptr);
    DWORD_PTR answer = FALSE;
    ASSERT_TRUE(SendMessageTimeoutW(f.program->MainWindow(), WM_QUERYENDSESSION, 0, 0,
                                    SMTO_ABORTIFHUNG, 5000, &answer));
    EXPECT_EQ(answer, static_cast<DWORD_PTR>(TRUE));
    ASSERT_TRUE(Press(done, L"OK"));
    EXPECT_EQ(ReadBytes(f.folder.System() / L"KOV.sys"),
              Patched(StoredWorkbook(), 100, "\xC0\xFF\xEE"));
}
} // namespace
