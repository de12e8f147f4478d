#include "tests/e2e/driver/RunSteps.h"

#include <cstdio>
#include <string>

#include "runtime/AnsiCodec.h"
#include "runtime/HandleWin32.h"
#include "runtime/Utf8.h"

#include "tests/e2e/driver/MessageWindows.h"
#include "tests/e2e/driver/SelectionDialog.h"

namespace e2e {

std::string Sjis(const std::wstring& text) {
    return EncodeText(text, 932);
}

std::string SmallCatalogue() {
    return Sjis(
        L"都道府県名,都道府県番号,市町村名,市町村コード,よみ,備考,値1,値2,値3,値4,地方番号\r\n"
        L"北海道,1,札幌市,01201,,,10,20,30,-4,1\r\n"
        L"北海道,1,函館市,01202,,,5,6,7,8,1\r\n"
        L"青森県,2,青森市,02201,,,1,2,3,4,2\r\n");
}

std::string StoredWorkbook() {
    std::string bytes(1, StoredFirstByte);
    for (int i = 1; i < 4096; ++i)
        bytes += static_cast<char>(i * 7 + i / 256);
    return bytes;
}

namespace {
// The busy notice is the main window's only text box; its window is made when first shown.
bool NoticeShown(const RunningProgram& program) {
    const auto notice = program.Controls(L"Edit");
    return notice.size() == 1 && IsWindowVisible(notice.front());
}
} // namespace

bool Idle(const RunningProgram& program) {
    for (HWND button : program.Controls(L"Button"))
        if (!IsWindowEnabled(button)) return false;
    return !NoticeShown(program);
}

bool Busy(const RunningProgram& program) {
    for (HWND button : program.Controls(L"Button"))
        if (IsWindowEnabled(button)) return false;
    return NoticeShown(program);
}

bool TopMost(HWND window) {
    return (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

HWND ApplicationWindow(const RunningProgram& program) {
    return GetWindow(program.MainWindow(), GW_OWNER);
}

namespace {
std::string Describe(HWND window) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    return WideToUtf8(ClassOf(window)) + " \"" + WideToUtf8(WindowText(window)) + "\" of process " +
           std::to_string(pid);
}

// Where a click that had no effect went: the window under the pointer and the active one.
std::string Desktop() {
    POINT at{};
    GetCursorPos(&at);
    return "the pointer at " + std::to_string(at.x) + "," + std::to_string(at.y) + " over " +
           Describe(WindowFromPoint(at)) + "; in front " + Describe(GetForegroundWindow());
}
} // namespace

// Each step waits for what it does to show before the next begins, and a step that fails
// says which it was on stderr, which the test's output carries.
bool ChooseSapporo(RunningProgram& program, const std::wstring& region) {
    Dialog dialog(program);
    const auto failed = [](const std::string& step) {
        std::fprintf(stderr, "ChooseSapporo: %s (%s)\n", step.c_str(), Desktop().c_str());
        return false;
    };
    // The memo listing 札幌市 is the tick's effect that is read without the accessibility
    // interface; what that reads is told too, should the two differ.
    if (!dialog.ClickItem(0, true) || !WaitUntil([&] { return dialog.MemoText() == L"札幌市"; }))
        return failed("the click did not tick the first row; the memo \"" +
                      WideToUtf8(dialog.MemoText()) + "\", highlighted " +
                      std::to_string(dialog.Highlighted()) + ", read as ticked " +
                      std::to_string(dialog.Ticked(0)));
    if (!WaitUntil([&] { return IsWindowEnabled(dialog.Calculate()) != FALSE; }))
        return failed("the tick left the confirm button disabled");
    if (!dialog.NameRegion(region)) return failed("the name field does not hold the typed region");
    if (!dialog.ClickMiddle(dialog.Calculate()) || !dialog.WaitClosed())
        return failed("the dialog did not close on the confirm button");
    return true;
}

HWND SaveDialog(const RunningProgram& program) {
    const HWND prompt = WaitForMessage(program, L"情報", FolderPrompt);
    if (!prompt || ButtonCaptions(prompt) != std::vector<std::wstring>{L"OK"}) return nullptr;
    if (!Press(prompt, L"OK")) return nullptr;
    return WaitForOther(program, SaveTitle);
}

bool AcknowledgeCompletion(const RunningProgram& program) {
    const HWND done = WaitForMessage(program, L"情報", Completion);
    return done && Press(done, L"OK");
}

bool LauncherEnds(const Sheet& sheet, DWORD milliseconds) {
    const DWORD pid = static_cast<DWORD>(std::stoul(sheet.Recorded(L"pid")));
    const UniqueHandle process(OpenProcess(SYNCHRONIZE, FALSE, pid));
    if (!process) return true; // gone already
    return WaitForSingleObject(process.get(), milliseconds) == WAIT_OBJECT_0;
}

} // namespace e2e
