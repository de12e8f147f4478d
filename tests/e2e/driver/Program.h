#pragma once
// The end-to-end harness: a freshly staged program folder in a temporary directory, the
// program started there (from another current directory), and what the tests look at:
// its windows, their controls, its files.
#include <windows.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/Files.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Wait.h"
#include "tests/support/Windows.h"

namespace e2e {

// A program folder: Brisanta.exe, System\ and, unless left out, manual\ with both manuals.
class StagedFolder {
public:
    explicit StagedFolder(bool withManuals = true);
    // The same staged in `root`, such as the root of a drive; what was staged there goes
    // with the object.
    StagedFolder(const std::filesystem::path& root, bool withManuals);
    ~StagedFolder();
    StagedFolder(const StagedFolder&) = delete;
    StagedFolder& operator=(const StagedFolder&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path System() const { return root_ / L"System"; }
    // A folder beside the program folder, used as the program's current directory.
    const std::filesystem::path& Elsewhere() const { return elsewhere_; }
    void Write(const std::filesystem::path& relative, const std::string& bytes) const;
    // Every file below the folder with its bytes.
    std::map<std::wstring, std::string> Snapshot() const;

private:
    TempFolder base_;
    std::filesystem::path root_;
    std::filesystem::path elsewhere_;
};

class RunningProgram {
public:
    // Starts Brisanta.exe of the folder with the current directory `cwd` and waits for
    // the main window.
    RunningProgram(const StagedFolder& folder, const std::filesystem::path& cwd);
    // The same for the program at `exe`, wherever it was put.
    RunningProgram(const std::filesystem::path& exe, const std::filesystem::path& cwd);

    HWND MainWindow() const { return main_; }
    DWORD ProcessId() const { return process_.Id(); }
    HANDLE Process() const { return process_.Handle(); }
    // A child of the main window (at any depth) of that class and caption.
    HWND Control(const wchar_t* className, const wchar_t* caption) const;
    std::vector<HWND> Controls(const wchar_t* className) const;
    // The window with the keyboard focus in the program's GUI thread.
    HWND Focus() const;
    // Visible top-level windows of the program besides the main window and the
    // application window.
    std::vector<HWND> OtherWindows() const;
    // Waits for the process to end; false after the timeout.
    [[nodiscard]] bool WaitForExit(DWORD milliseconds = 10000) const {
        return process_.WaitForExit(milliseconds);
    }
    // True once the program's GUI thread has handled what was queued for it.
    [[nodiscard]] bool Settled() const { return ::Settled(main_); }

private:
    // Owns the program and whatever it starts: all of it ends with the test.
    ChildProcess process_;
    HWND main_ = nullptr;
};

// Whether the driver runs under Wine (its ntdll exports wine_get_version), where some steps
// are needed that Windows does without.
bool RunningOnWine();
// A path of the build (a compile definition, in UTF-8) as the driver sees it: a Unix path
// of a build on Linux lies on Wine's drive Z:, a build on Windows gives a Windows path.
std::filesystem::path BuildPath(const char* utf8);
// A window's rectangle in the client coordinates of another.
RECT RectIn(HWND hwnd, HWND reference);

constexpr wchar_t MainCaption[] = L"Oskavel Brisantaシステム (2010年版)";

} // namespace e2e
