// Works a whole run of the program with the shipped data and stops at each window for
// its picture. For each picture it writes NAME.want (the window's screen rectangle:
// left top width height) into the folder given as its argument and waits for NAME.done,
// which scripts/screenshot leaves once it has taken the picture.
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/driver/MessageWindows.h"
#include "tests/e2e/driver/RunSteps.h"
#include "tests/e2e/driver/SelectionDialog.h"

namespace fs = std::filesystem;
using namespace e2e;

namespace {
fs::path shots;

bool Picture(const char* name, HWND window) {
    if (!window) {
        std::printf("tour: no window for %s\n", name);
        return false;
    }
    // Painted: nothing of the window is left to paint once its thread has been back to its
    // message loop, where the drawing goes out to the display.
    const auto painted = [&] {
        if (GetUpdateRect(window, nullptr, FALSE)) return false;
        for (HWND child : Descendants(window))
            if (IsWindowVisible(child) && GetUpdateRect(child, nullptr, FALSE)) return false;
        return true;
    };
    if (!WaitUntil(painted) || !Settled(window)) {
        std::printf("tour: %s was not painted\n", name);
        return false;
    }
    RECT r;
    GetWindowRect(window, &r);
    const fs::path done = shots / (std::string(name) + ".done");
    std::ofstream(shots / (std::string(name) + ".want"))
        << r.left << " " << r.top << " " << r.right - r.left << " " << r.bottom - r.top << "\n";
    return WaitUntil([&] { return fs::exists(done); }, 30000);
}

// A field's text cursor blinks, so a picture with it would differ from run to run:
// it is hidden for the picture. The caret belongs to the input state of the program's
// thread, which this thread shares while attached to it. Hidden from here, it stops
// blinking but may stay drawn (Wine draws it off only in its own process), so the field is
// painted afresh, which the picture waits for.
class HiddenCaret {
public:
    explicit HiddenCaret(HWND field)
        : thread_(GetWindowThreadProcessId(field, nullptr)),
          attached_(AttachThreadInput(GetCurrentThreadId(), thread_, TRUE) != FALSE),
          hidden_(attached_ && HideCaret(field) != FALSE &&
                  InvalidateRect(field, nullptr, TRUE) != FALSE) {}
    ~HiddenCaret() {
        if (attached_) AttachThreadInput(GetCurrentThreadId(), thread_, FALSE);
    }
    HiddenCaret(const HiddenCaret&) = delete;
    HiddenCaret& operator=(const HiddenCaret&) = delete;
    bool Hidden() const { return hidden_; }

private:
    DWORD thread_;
    bool attached_;
    bool hidden_;
};

// The picture of a window whose field holds the text cursor.
bool CaretlessPicture(const char* name, HWND window, HWND field) {
    const HiddenCaret caret(field);
    if (!caret.Hidden()) {
        std::printf("tour: the text cursor of %s could not be hidden\n", name);
        return false;
    }
    return Picture(name, window);
}

bool Tour() {
    // The save dialog opens in the folder that the program last saved into, as the system
    // remembers it for each program; forgotten, the dialog opens in the program's current
    // folder as at a first run, whatever ran in the prefix before.
    const LSTATUS forgotten = RegDeleteTreeW(
        HKEY_CURRENT_USER,
        L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\ComDlg32\\LastVisitedMRU");
    if (forgotten != ERROR_SUCCESS && forgotten != ERROR_FILE_NOT_FOUND) {
        std::printf("tour: the save dialog's last folders could not be forgotten (%ld)\n",
                    forgotten);
        return false;
    }
    StagedFolder folder;
    Sheet sheet(folder);
    sheet.Script("wait go\n");
    const fs::path work = folder.Elsewhere() / L"成果";
    fs::create_directories(work);
    RunningProgram program(folder, folder.Elsewhere());
    if (!Picture("main-window", program.MainWindow())) return false;

    Dialog dialog(program);
    for (int item : {0, 2, 9, 16}) // 札幌市, 小樽市, 岩見沢市 and 江別市, all in 道央
        if (!dialog.ClickItem(item, true)) return false;
    if (!dialog.NameRegion(L"道央圏") ||
        !CaretlessPicture("selection-dialog", dialog.Handle(), dialog.NameField()) ||
        !dialog.ClickMiddle(dialog.Calculate()) || !dialog.WaitClosed())
        return false;

    if (!Picture("folder-prompt", WaitForMessage(program, L"情報", FolderPrompt))) return false;
    const HWND save = SaveDialog(program);
    if (!save || !CaretlessPicture("save-dialog", save, FileNameField(save)) ||
        !ChooseFile(save, (work / L"Dummy.dat").wstring()))
        return false;

    if (!WaitUntil([&] { return sheet.RecordExists() && Busy(program); }, 15000)) return false;
    if (!Picture("busy", program.MainWindow())) return false;
    sheet.Write(L"go", "");
    const HWND done = WaitForMessage(program, L"情報", Completion);
    if (!Picture("completion", done) || !Press(done, L"OK")) return false;

    // Once more as a run tried by hand: the stand-in's demonstration window.
    sheet.Remove(standin::ScriptFile);
    if (!ChooseSapporo(program, L"道央圏") ||
        !ChooseFile(SaveDialog(program), (work / L"Dummy.dat").wstring()))
        return false;
    const HWND demo = WaitForWindow(0, L"表計算ソフト (デモ)", L"道央圏");
    if (!Picture("demonstration", demo)) return false;
    // The user's hold: held for less than one look of the program's wait, the workbook would
    // count as never taken up, and the looks cannot be seen from outside.
    Sleep(1000);
    if (!Press(demo, L"OK")) return false;
    const HWND again = WaitForMessage(program, L"情報", Completion);
    return again && Press(again, L"OK");
}
} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) return 2;
    shots = argv[1];
    return Tour() ? 0 : 1;
}
