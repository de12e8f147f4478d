// The run as users meet it on a real desktop: another application in front when the
// workbook is let go, a workbook handed on to another process, a session end refused or
// allowed, a close at every stage, clicks sent by message, keys typed while busy.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "tests/e2e/driver/MessageWindows.h"
#include "tests/e2e/driver/Program.h"
#include "tests/e2e/driver/RunSteps.h"
#include "tests/e2e/driver/SelectionDialog.h"

namespace fs = std::filesystem;
using namespace e2e;

namespace {
constexpr wchar_t NeverOpened[] = L"表計算ソフトが分析用のブックを開かなかったため";
constexpr wchar_t Missing[] = L"必要なファイルがないため計算を実行できません。";
constexpr wchar_t NotFound[] = L"指定されたファイルが見つかりません ";
// How long an application that took the workbook over may take to open it once the
// launched process has ended.
constexpr ULONGLONG HandOverGraceMs = 30000;

// Another application's window in front of everything ordinary, covering the whole
// screen, with a thread of its own that keeps answering.
class ForeignWindow {
public:
    ForeignWindow() {
        thread_ = std::thread([this] {
            WNDCLASSW wc{};
            wc.lpfnWndProc = DefWindowProcW;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.lpszClassName = L"E2eForeignWindow";
            RegisterClassW(&wc);
            const HWND hwnd = CreateWindowExW(
                0, wc.lpszClassName, L"別のアプリケーション", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0,
                0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr,
                wc.hInstance, nullptr);
            SetForegroundWindow(hwnd);
            threadId_ = GetCurrentThreadId();
            hwnd_ = hwnd;
            MSG msg;
            while (GetMessageW(&msg, nullptr, 0, 0) > 0)
                DispatchMessageW(&msg);
            DestroyWindow(hwnd);
        });
        if (!WaitUntil([this] { return hwnd_.load() != nullptr; }))
            throw std::runtime_error("the other application's window did not appear");
    }
    ~ForeignWindow() {
        PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
        thread_.join();
    }
    ForeignWindow(const ForeignWindow&) = delete;
    ForeignWindow& operator=(const ForeignWindow&) = delete;

    HWND Handle() const { return hwnd_; }

private:
    std::thread thread_;
    std::atomic<HWND> hwnd_ = nullptr;
    std::atomic<DWORD> threadId_ = 0;
};

// Nothing covers the middle of the window: what lies under it there is the window itself.
bool Uncovered(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    const HWND at = WindowFromPoint({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    return at && GetAncestor(at, GA_ROOT) == window;
}

// Tells the stand-in to go on and answers the completion message that follows.
bool CompletesAfter(const RunFixture& f, const wchar_t* signal) {
    f.sheet.Write(signal, "");
    return AcknowledgeCompletion(*f.program);
}

void StartRun(RunFixture& f) {
    ASSERT_TRUE(ChooseSapporo(*f.program));
    ASSERT_TRUE(ChooseFile(SaveDialog(*f.program), (f.work / L"Dummy.dat").wstring()));
    ASSERT_TRUE(f.sheet.WaitFor(standin::RecordFile));
}

// A session end as the system asks for it: whether it may end, then that it ends when the
// program allowed it, or that it does not. What the program answered; nothing when it did
// not answer.
std::optional<bool> EndSession(const RunningProgram& program) {
    DWORD_PTR allowed = FALSE;
    DWORD_PTR ignored = 0;
    if (!SendMessageTimeoutW(program.MainWindow(), WM_QUERYENDSESSION, 0, 0, SMTO_ABORTIFHUNG, 5000,
                             &allowed) ||
        !SendMessageTimeoutW(program.MainWindow(), WM_ENDSESSION, allowed ? TRUE : FALSE, 0,
                             SMTO_ABORTIFHUNG, 5000, &ignored))
        return std::nullopt;
    return allowed != FALSE;
}

std::string PatchedWorkbook(size_t offset, const std::string& bytes) {
    std::string expected = StoredWorkbook();
    expected.replace(offset, bytes.size(), bytes);
    return expected;
}

TEST(DesktopRun, TheCompletionMessageShowsAboveAnotherApplicationAndBlocksTheMainWindow) {
    RunFixture f;
    f.sheet.Script("wait go\n");
    f.Start();
    StartRun(f);
    ASSERT_TRUE(WaitUntil([&] { return Busy(*f.program); }));
    const ForeignWindow other;
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == other.Handle(); }));

    f.sheet.Write(L"go", "");
    const HWND done = WaitForMessage(*f.program, L"情報", Completion);
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(GetWindow(done, GW_OWNER), f.program->MainWindow());
    EXPECT_TRUE(WaitUntil([&] { return Uncovered(done); }));
    EXPECT_FALSE(IsWindowEnabled(f.program->MainWindow()));
    EXPECT_FALSE(IsWindowEnabled(ApplicationWindow(*f.program)));
    ASSERT_TRUE(Press(done, L"OK"));
    EXPECT_TRUE(WaitUntil([&] {
        return Idle(*f.program) && IsWindowEnabled(f.program->MainWindow()) &&
               !TopMost(f.program->MainWindow());
    }));
}

TEST(DesktopRun, AfterTheMissingWorkbookTheNextRunsWindowsShowAboveTheStayOnTopMainWindow) {
    RunFixture f;
    fs::remove(f.folder.System() / L"KOV.sys");
    f.Start();
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        {
            Dialog dialog(*f.program);
            EXPECT_TRUE(WaitUntil([&] { return Uncovered(dialog.Handle()); }));
            EXPECT_FALSE(IsWindowEnabled(f.program->MainWindow()));
            ASSERT_TRUE(dialog.ClickItem(0, true));
            ASSERT_TRUE(dialog.NameRegion(L"札幌圏"));
            ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(dialog.Calculate()) != FALSE; }));
            ASSERT_TRUE(dialog.ClickMiddle(dialog.Calculate()));
            ASSERT_TRUE(WaitUntil([&] { return !dialog.Open(); }));
            // Hidden, it goes back to the application window, also after it showed owned by
            // the stay-on-top main window. (Its top-most style, which it then took from the
            // main window, Wine keeps whatever is asked.)
            EXPECT_TRUE(WaitUntil([&] {
                return GetWindow(dialog.Handle(), GW_OWNER) == ApplicationWindow(*f.program);
            }));
        }
        const HWND prompt = WaitForMessage(*f.program, L"情報", FolderPrompt);
        ASSERT_NE(prompt, nullptr);
        EXPECT_TRUE(WaitUntil([&] { return Uncovered(prompt); }));
        ASSERT_TRUE(Press(prompt, L"OK"));
        HWND save = nullptr;
        ASSERT_TRUE(WaitUntil([&] {
            for (HWND w : f.program->OtherWindows())
                if (WindowText(w) == SaveTitle) save = w;
            return save != nullptr;
        }));
        EXPECT_EQ(GetWindow(save, GW_OWNER), f.program->MainWindow());
        EXPECT_TRUE(WaitUntil([&] { return Uncovered(save); }));
        ASSERT_TRUE(ChooseFile(save, (f.work / L"Dummy.dat").wstring()));
        const HWND warning = WaitForMessage(*f.program, L"警告", Missing);
        ASSERT_NE(warning, nullptr);
        EXPECT_TRUE(WaitUntil([&] { return Uncovered(warning); }));
        ASSERT_TRUE(Press(warning, L"はい(&Y)"));
        EXPECT_TRUE(WaitUntil([&] { return Idle(*f.program); }));
        // The stay-on-top style comes back after the idle state, in the same handler.
        ASSERT_TRUE(f.program->Settled());
        EXPECT_TRUE(TopMost(f.program->MainWindow()));
    }
}

// The launched stand-in hands the workbook to another process and ends; that one holds
// it until told to let go.
void HandOver(RunFixture& f, const std::string& childBeforeOpening) {
    f.sheet.Script("spawn child.txt\n", false);
    f.sheet.Write(L"child.txt",
                  childBeforeOpening +
                      "open\nmark child-holding\nwait letgo\nwrite 300 ABCD\nclose\n");
    f.Start();
    StartRun(f);
}

// The other process's change is stored, the selection file gone, and nothing failed.
void ExpectStoredAfterTheHandOver(const RunFixture& f) {
    EXPECT_EQ(ReadBytes(f.folder.System() / L"KOV.sys"), PatchedWorkbook(300, "\xAB\xCD"));
    EXPECT_FALSE(fs::exists(f.folder.System() / L"SelectedCity.dat"));
    EXPECT_FALSE(f.sheet.Has(standin::ErrorFile)) << f.sheet.Error();
}

TEST(DesktopRun, ASessionEndRefusedAndCancelledLetsTheRunGoOn) {
    RunFixture f;
    HandOver(f, "");
    ASSERT_TRUE(f.sheet.WaitFor(L"child-holding"));
    ASSERT_TRUE(LauncherEnds(f.sheet));

    EXPECT_EQ(EndSession(*f.program), std::optional<bool>(false));
    // Nothing is pulled from under the other process.
    EXPECT_EQ(WaitForMessage(*f.program, L"Brisanta", NotFound, 2000), nullptr);
    EXPECT_TRUE(fs::exists(f.folder.System() / L"SelectedCity.dat"));
    EXPECT_TRUE(Busy(*f.program));

    ASSERT_TRUE(CompletesAfter(f, L"letgo"));
    EXPECT_FALSE(f.program->WaitForExit(500));
    EXPECT_TRUE(Idle(*f.program));
    ExpectStoredAfterTheHandOver(f);
}

TEST(DesktopRun, ACloseInTheHandOverGraceWaitsForTheOtherProcessAndThenEndsTheProgram) {
    RunFixture f;
    HandOver(f, "wait opennow\n");
    ASSERT_TRUE(LauncherEnds(f.sheet));
    // Between the launcher's end and the other process's open.
    DWORD_PTR ignored = 0;
    ASSERT_TRUE(SendMessageTimeoutW(f.program->MainWindow(), WM_SYSCOMMAND, SC_CLOSE, 0,
                                    SMTO_ABORTIFHUNG, 5000, &ignored));
    f.sheet.Write(L"opennow", "");
    ASSERT_TRUE(f.sheet.WaitFor(L"child-holding")) << f.sheet.Error();
    EXPECT_EQ(WaitForMessage(*f.program, L"情報", Completion, 1500), nullptr);
    EXPECT_TRUE(fs::exists(f.folder.System() / L"SelectedCity.dat"));
    EXPECT_TRUE(Busy(*f.program));

    ASSERT_TRUE(CompletesAfter(f, L"letgo"));
    EXPECT_TRUE(f.program->WaitForExit());
    ExpectStoredAfterTheHandOver(f);
}

// In the hand-over grace the first run holds the lock, but no process holds its workbook:
// an idle second window of the folder, closed then, leaves the run's selection file alone.
TEST(DesktopRun, ASecondWindowClosedInTheHandOverGraceLeavesTheRunsSelectionFile) {
    RunFixture f;
    HandOver(f, "wait opennow\n");
    ASSERT_TRUE(LauncherEnds(f.sheet));
    {
        RunningProgram second(f.folder, f.folder.Elsewhere());
        PostMessageW(second.MainWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
        ASSERT_TRUE(second.WaitForExit());
    }
    EXPECT_TRUE(fs::exists(f.folder.System() / L"SelectedCity.dat"));
    f.sheet.Write(L"opennow", "");
    ASSERT_TRUE(f.sheet.WaitFor(L"child-holding")) << f.sheet.Error();
    ASSERT_TRUE(CompletesAfter(f, L"letgo"));
    ExpectStoredAfterTheHandOver(f);
}

TEST(DesktopRun, AnApplicationThatNeverOpensTheWorkbookIsReportedAndNothingIsMade) {
    RunFixture f;
    f.sheet.Script("", false); // ends at once, the workbook untouched
    f.Start();
    StartRun(f);
    ASSERT_TRUE(LauncherEnds(f.sheet));
    const ULONGLONG launcherEnded = GetTickCount64();
    // Once the hand-over grace has run out, and not before.
    const HWND warning = WaitForMessage(*f.program, L"警告", NeverOpened, 60000);
    const ULONGLONG waited = GetTickCount64() - launcherEnded;
    ASSERT_NE(warning, nullptr);
    // The launcher's end is seen here a moment after the program sees it.
    EXPECT_GE(waited, HandOverGraceMs - 1000);
    EXPECT_LT(waited, HandOverGraceMs + 10000);
    EXPECT_EQ(ButtonCaptions(warning), std::vector<std::wstring>{L"OK"});
    EXPECT_EQ(WaitForMessage(*f.program, L"情報", Completion, 100), nullptr);
    EXPECT_TRUE(Idle(*f.program));
    ASSERT_TRUE(Press(warning, L"OK"));
    EXPECT_EQ(ReadBytes(f.folder.System() / L"KOV.sys"), StoredWorkbook());
    EXPECT_FALSE(fs::exists(f.folder.System() / L"Chart_R3.xlsm"));
    EXPECT_FALSE(fs::exists(f.folder.System() / L"SelectedCity.dat"));
    EXPECT_EQ(WindowText(ApplicationWindow(*f.program)), L"Brisanta");
    EXPECT_FALSE(TopMost(f.program->MainWindow()));
}

// While the selection dialog shows, the run button itself is enabled but lies in the
// disabled main window; while busy, the button is disabled.
TEST(DesktopRun, AClickSentToTheRunButtonWhileItTakesNoInputStartsNothing) {
    RunFixture f;
    f.sheet.Script("wait go\n");
    f.Start();
    {
        Dialog dialog(*f.program);
        ASSERT_TRUE(IsWindowEnabled(f.program->Control(L"Button", RunButton)));
        DWORD_PTR ignored = 0;
        EXPECT_TRUE(SendMessageTimeoutW(f.program->Control(L"Button", RunButton), BM_CLICK, 0, 0,
                                        SMTO_ABORTIFHUNG, 3000, &ignored));
        ASSERT_TRUE(dialog.Key(VK_ESCAPE));
        ASSERT_TRUE(dialog.WaitClosed());
    }
    ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(f.program->MainWindow()); }));
    ASSERT_TRUE(f.program->Settled());
    EXPECT_TRUE(f.program->OtherWindows().empty());
    EXPECT_TRUE(Idle(*f.program));

    StartRun(f);
    ASSERT_TRUE(WaitUntil([&] { return Busy(*f.program); }));
    // Sent, not posted: a click carried out would show the dialog modally inside the send.
    DWORD_PTR ignored = 0;
    EXPECT_TRUE(SendMessageTimeoutW(f.program->Control(L"Button", RunButton), BM_CLICK, 0, 0,
                                    SMTO_ABORTIFHUNG, 3000, &ignored));
    for (HWND w : f.program->OtherWindows())
        EXPECT_NE(WindowText(w), DialogCaption);
    ASSERT_TRUE(CompletesAfter(f, L"go"));
    EXPECT_TRUE(f.program->OtherWindows().empty());
}

// While the run asks for the working folder, a close cancels the question, and a session
// end is allowed and then cancels it; either way the program ends with nothing written.
TEST(DesktopRun, ACloseOrASessionEndWhileTheRunAsksForTheFolderEndsItWithNothingWritten) {
    for (const bool sessionEnd : {false, true}) {
        for (const bool atSaveDialog : {false, true}) {
            SCOPED_TRACE(sessionEnd ? "session end" : "close");
            SCOPED_TRACE(atSaveDialog ? "save dialog" : "folder prompt");
            RunFixture f;
            f.Start();
            const auto before = f.folder.Snapshot();
            ASSERT_TRUE(ChooseSapporo(*f.program));
            if (atSaveDialog) {
                ASSERT_NE(SaveDialog(*f.program), nullptr);
            } else {
                ASSERT_NE(WaitForMessage(*f.program, L"情報", FolderPrompt), nullptr);
            }
            // Nothing behind the question takes input meanwhile.
            EXPECT_FALSE(IsWindowEnabled(f.program->MainWindow()));
            EXPECT_FALSE(IsWindowEnabled(ApplicationWindow(*f.program)));
            if (sessionEnd) {
                EXPECT_EQ(EndSession(*f.program), std::optional<bool>(true));
            } else {
                // The taskbar entry's close goes to the application window.
                PostMessageW(ApplicationWindow(*f.program), WM_CLOSE, 0, 0);
            }
            EXPECT_TRUE(f.program->WaitForExit());
            EXPECT_EQ(f.folder.Snapshot(), before);
            EXPECT_FALSE(f.sheet.RecordExists());
        }
    }
}

TEST(DesktopRun, KeysTypedWhileBusyChangeNothingAndTheFocusComesBackToTheRunButton) {
    RunFixture f;
    f.sheet.Script("wait go\n");
    f.Start();
    StartRun(f);
    ASSERT_TRUE(WaitUntil([&] { return Busy(*f.program); }));
    const HWND notice = f.program->Control(L"Edit", nullptr);
    const std::wstring text = WindowText(notice);
    SetForegroundWindow(f.program->MainWindow());
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == f.program->MainWindow(); }));
    EXPECT_EQ(f.program->Focus(), f.program->MainWindow());

    // Tab would reach the notice if it were a stop; letters would change it if it took them.
    INPUT keys[6]{};
    const WORD typed[] = {VK_TAB, 'X', 'Y'};
    for (size_t i = 0; i < 3; ++i) {
        keys[2 * i].type = keys[2 * i + 1].type = INPUT_KEYBOARD;
        keys[2 * i].ki.wVk = keys[2 * i + 1].ki.wVk = typed[i];
        keys[2 * i + 1].ki.dwFlags = KEYEVENTF_KEYUP;
    }
    ASSERT_EQ(SendInput(6, keys, sizeof(INPUT)), 6u);
    EXPECT_FALSE(WaitUntil(
        [&] { return WindowText(notice) != text || f.program->Focus() != f.program->MainWindow(); },
        1500));
    // Clicked and typed into, the notice keeps its text: each input has done all it does once
    // it has been handled (InputHandled), so there is nothing else to wait for.
    ASSERT_TRUE(ClickMiddle(notice));
    ASSERT_TRUE(TypeText(notice, L"XY"));
    ASSERT_TRUE(PressKey(notice, VK_BACK));
    EXPECT_EQ(WindowText(notice), text);

    ASSERT_TRUE(CompletesAfter(f, L"go"));
    EXPECT_TRUE(
        WaitUntil([&] { return f.program->Focus() == f.program->Control(L"Button", RunButton); }));
    EXPECT_EQ(WindowText(notice), text);
}
} // namespace
