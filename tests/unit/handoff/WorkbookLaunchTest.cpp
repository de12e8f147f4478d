/*
 * Launches the workbook while no file type has an application and checks that the run comes back
 * as refused and the workbook can still be stored. The shell reports the failure in a message box
 * that holds up RunWorkbook, so a second thread waits for the box, notes its owner and presses its
 * button. The launching thread joins it before it looks at the notes.
 */
#include <windows.h>

#include <atomic>
#include <thread>

#include "catalogue/MainVars.h"
#include "forms/core/Application.h"
#include "handoff/Workbook.h"
#include "runtime/HandleWin32.h"
#include "runtime/Utf8.h"
#include "tests/support/Wait.h"
#include "tests/support/Windows.h"
#include "tests/unit/handoff/WorkbookFixture.h"

namespace {
// Hides every file association from this process alone: HKEY_CLASSES_ROOT reads an empty
// key, while the test prefix keeps its registration for the other tests.
class NoAssociations {
public:
    NoAssociations() {
        // A volatile key lives in memory, so one left behind by a test that was cut off does not
        // last.
        RegCreateKeyExW(HKEY_CURRENT_USER, KeyName, 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS,
                        nullptr, empty_.put(), nullptr);
        overridden_ = RegOverridePredefKey(HKEY_CLASSES_ROOT, empty_.get()) == ERROR_SUCCESS;
    }
    ~NoAssociations() {
        // The override is lifted before the key is closed and deleted, so that HKEY_CLASSES_ROOT
        // does not point at a key that is gone.
        RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);
        empty_.reset();
        RegDeleteKeyW(HKEY_CURRENT_USER, KeyName);
    }
    bool Overridden() const { return overridden_; }

private:
    static constexpr wchar_t KeyName[] = L"Software\\BrisantaTests\\NoClasses";
    UniqueKey empty_;
    bool overridden_ = false;
};

struct Box {
    HWND owner = nullptr;
    std::wstring caption;
    std::wstring className;
};

// Waits for a message box of this process, notes it and presses its button.
Box AnswerShellMessage() {
    Box box;
    HWND found = nullptr;
    if (!WaitUntil(
            [&] {
                // #32770 is the system's window class for dialogs, message boxes included.
                const auto boxes = TopLevelWindows(
                    GetCurrentProcessId(), [](HWND hwnd) { return ClassOf(hwnd) == L"#32770"; });
                found = boxes.empty() ? nullptr : boxes.front();
                return found != nullptr;
            },
            10000))
        return box;
    // Noted before the click, which destroys the window.
    box.owner = GetWindow(found, GW_OWNER);
    box.caption = WindowText(found);
    box.className = ClassOf(found);
    const auto buttons = ChildrenOf(found, L"Button", nullptr);
    DWORD_PTR result = 0;
    if (!buttons.empty())
        SendMessageTimeoutW(buttons.front(), BM_CLICK, 0, 0, SMTO_NORMAL, 5000, &result);
    return box;
}

class WorkbookLaunchTest : public WorkbookFixture {};

TEST_F(WorkbookLaunchTest, WithoutAnAssociationTheLaunchIsRefusedAndTheWorkbookStored) {
    const std::string original = WorkbookBytes(11);
    folder_.Write(L"System\\KOV.sys", original);
    Main::PrepareWorkbook();

    Box box;
    // Starts with the wrong answer, so that Refused can come from the call alone.
    Main::TWorkbookRun run = Main::TWorkbookRun::Released;
    {
        NoAssociations none;
        ASSERT_TRUE(none.Overridden());
        std::thread answer([&box] { box = AnswerShellMessage(); });
        run = Main::RunWorkbook();
        answer.join();
    }
    EXPECT_EQ(run, Main::TWorkbookRun::Refused);
    // The shell's own message belongs to the application window.
    EXPECT_EQ(box.owner, Application->Handle()) << WideToUtf8(box.caption);
    EXPECT_FALSE(sheet_->RecordExists());

    Main::StoreWorkbook();
    EXPECT_TRUE(SameBytes(ReadBytes(Stored()), WithFirstByte(original, Main::StoredFirstByte)));
}
} // namespace
