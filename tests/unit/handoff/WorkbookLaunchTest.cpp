#include <windows.h>

#include <atomic>
#include <thread>

#include "catalogue/MainVars.h"
#include "forms/Application.h"
#include "handoff/Workbook.h"
#include "runtime/Utf8.h"
#include "tests/unit/handoff/WorkbookFixture.h"

namespace {
// Hides every file association from this process alone: HKEY_CLASSES_ROOT reads an empty
// key, while the test prefix keeps its registration for the other tests.
class NoAssociations {
public:
    NoAssociations() {
        RegCreateKeyExW(HKEY_CURRENT_USER, KeyName, 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS,
                        nullptr, &empty_, nullptr);
        overridden_ = RegOverridePredefKey(HKEY_CLASSES_ROOT, empty_) == ERROR_SUCCESS;
    }
    ~NoAssociations() {
        RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);
        RegCloseKey(empty_);
        RegDeleteKeyW(HKEY_CURRENT_USER, KeyName);
    }
    bool Overridden() const { return overridden_; }

private:
    static constexpr wchar_t KeyName[] = L"Software\\BrisantaTests\\NoClasses";
    HKEY empty_ = nullptr;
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
    for (int tries = 0; tries < 500 && !box.owner; ++tries) {
        Sleep(20);
        EnumWindows(
            [](HWND hwnd, LPARAM found) -> BOOL {
                DWORD pid = 0;
                GetWindowThreadProcessId(hwnd, &pid);
                wchar_t className[64] = L"";
                GetClassNameW(hwnd, className, 64);
                if (pid != GetCurrentProcessId() || std::wstring(className) != L"#32770")
                    return TRUE;
                auto& b = *reinterpret_cast<Box*>(found);
                b.owner = GetWindow(hwnd, GW_OWNER);
                wchar_t caption[256] = L"";
                GetWindowTextW(hwnd, caption, 256);
                b.caption = caption;
                b.className = className;
                HWND button = FindWindowExW(hwnd, nullptr, L"Button", nullptr);
                DWORD_PTR result = 0;
                SendMessageTimeoutW(button, BM_CLICK, 0, 0, SMTO_NORMAL, 5000, &result);
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&box));
    }
    return box;
}

TEST_F(WorkbookTest, WithoutAnAssociationTheLaunchIsRefusedAndTheWorkbookStored) {
    const std::string original = WorkbookBytes(11);
    folder_.Write(L"System\\KOV.sys", original);
    Main::PrepareWorkbook();

    Box box;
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
    EXPECT_FALSE(RecordExists());

    Main::StoreWorkbook();
    EXPECT_TRUE(SameBytes(ReadBytes(Stored()), WithFirstByte(original, Main::StoredFirstByte)));
}
} // namespace
