#pragma once
// The end-to-end harness: a freshly staged program folder in a temporary directory, the
// program started there (from another current directory), and what the tests look at:
// its windows, their controls, its files.
#include <windows.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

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
    std::filesystem::path base_;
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
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    HWND MainWindow() const { return main_; }
    DWORD ProcessId() const { return processId_; }
    HANDLE Process() const { return process_; }
    // A child of the main window (at any depth) of that class and caption.
    HWND Control(const wchar_t* className, const wchar_t* caption) const;
    std::vector<HWND> Controls(const wchar_t* className) const;
    // The window with the keyboard focus in the program's GUI thread.
    HWND Focus() const;
    // Visible top-level windows of the program besides the main window and the
    // application window.
    std::vector<HWND> OtherWindows() const;
    // Waits for the process to end; false after the timeout.
    bool WaitForExit(DWORD milliseconds = 10000);
    // Polls until pred holds or the timeout passes.
    template <class Pred> static bool WaitFor(Pred pred, DWORD milliseconds = 5000) {
        for (DWORD waited = 0;; waited += 50) {
            if (pred()) return true;
            if (waited >= milliseconds) return false;
            Sleep(50);
        }
    }

private:
    HANDLE process_ = nullptr;
    DWORD processId_ = 0;
    HWND main_ = nullptr;
};

// Whether the driver runs under Wine (its ntdll exports wine_get_version), where some steps
// are needed that Windows does without.
bool RunningOnWine();
// A path of the build (a compile definition, in UTF-8) as the driver sees it: a Unix path
// of a build on Linux lies on Wine's drive Z:, a build on Windows gives a Windows path.
std::filesystem::path FromUnix(const char* buildPath);
std::wstring WindowText(HWND hwnd);
std::wstring ClassOf(HWND hwnd);
// A window's rectangle in the client coordinates of another.
RECT RectIn(HWND hwnd, HWND reference);
// A file's bytes; empty when absent.
std::string ReadBytes(const std::filesystem::path& path);
// Reads a UTF-8 file written by a stand-in; empty when absent.
std::wstring ReadUtf8(const std::filesystem::path& path);

constexpr wchar_t MainCaption[] = L"Oskavel Brisantaシステム (2010年版)";

} // namespace e2e
