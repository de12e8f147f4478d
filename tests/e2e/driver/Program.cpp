/*
 * Stages a program folder, starts the program from it and finds its windows for the tests.
 * StagedFolder copies the executable and its data into a root, and RunningProgram starts the
 * executable and holds its constructor until the main window is found. The window queries then
 * start from that handle or from the process id, so they need no further waiting for the main
 * window.
 */
#include "tests/e2e/driver/Program.h"

#include <stdexcept>

namespace fs = std::filesystem;

namespace e2e {
bool RunningOnWine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

fs::path BuildPath(const char* utf8) {
    std::wstring path = FromUtf8(utf8);
    // For example, "/build/a.exe" becomes "Z:/build/a.exe" here and "Z:\build\a.exe" once the
    // separators are made native.
    if (RunningOnWine() && path.starts_with(L'/')) path.insert(0, L"Z:");
    return fs::path(path).make_preferred();
}

RECT RectIn(HWND hwnd, HWND reference) {
    RECT r;
    GetWindowRect(hwnd, &r);
    // A RECT is laid out as two points, which is why the count is 2; the null source window stands
    // for screen coordinates.
    MapWindowPoints(nullptr, reference, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

StagedFolder::StagedFolder(bool withManuals) : StagedFolder(fs::path(), withManuals) {}

// An empty root means a folder inside the temporary one. The current directory for the program is
// made in the temporary folder either way, so it never lies in a root given by the caller.
StagedFolder::StagedFolder(const fs::path& root, bool withManuals) {
    const fs::path base = base_.Path();
    root_ = root.empty() ? base / L"Brisanta" : root;
    elsewhere_ = base / L"elsewhere";
    fs::create_directories(root_ / L"System");
    fs::create_directories(elsewhere_);
    // Throws if the root already holds a Brisanta.exe, as no overwrite option is given.
    fs::copy_file(BuildPath(BRISANTA_EXE), root_ / L"Brisanta.exe");
    const fs::path data = BuildPath(BRISANTA_SOURCE_DIR) / L"data";
    for (const wchar_t* name : {L"CityList.csv", L"KOV.sys"})
        if (fs::exists(data / L"System" / name))
            fs::copy_file(data / L"System" / name, System() / name);
    if (withManuals) fs::copy(data / L"manual", root_ / L"manual");
}

// Removes the staged names alone, since the root may be a drive with other contents. Errors go
// into a code because an exception leaving a destructor would end the test run.
StagedFolder::~StagedFolder() {
    std::error_code ignored;
    for (const wchar_t* staged : {L"Brisanta.exe", L"System", L"manual"})
        fs::remove_all(root_ / staged, ignored);
}

void StagedFolder::Write(const fs::path& relative, const std::string& bytes) const {
    if (!WriteBytes(root_ / relative, bytes))
        throw std::runtime_error("a staged file could not be written");
}

// Keys are relative to the root, such as "System\CityList.csv"; empty folders leave no entry.
std::map<std::wstring, std::string> StagedFolder::Snapshot() const {
    std::map<std::wstring, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root_))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), root_).wstring()] = ReadBytes(entry.path());
    return files;
}

RunningProgram::RunningProgram(const StagedFolder& folder, const fs::path& cwd)
    : RunningProgram(folder.Root() / L"Brisanta.exe", cwd) {}

// The quotes keep a path with spaces together as one argument.
RunningProgram::RunningProgram(const fs::path& exe, const fs::path& cwd)
    : process_(L"\"" + exe.wstring() + L"\"", cwd.wstring()) {
    const bool shown = WaitUntil(
        [this] {
            const auto main = TopLevelWindows(
                process_.Id(), [](HWND hwnd) { return WindowText(hwnd) == MainCaption; });
            main_ = main.empty() ? nullptr : main.front();
            return main_ != nullptr;
        },
        15000);
    if (!shown) throw std::runtime_error("the main window did not appear");
    // The result is not checked: a program still busy after 5 seconds is handed to the test all
    // the same.
    WaitForInputIdle(process_.Handle(), 5000);
}

HWND RunningProgram::Control(const wchar_t* className, const wchar_t* caption) const {
    const std::vector<HWND> found = ChildrenOf(main_, className, caption);
    // Several matches fail just as none does, so a test cannot act on the wrong control.
    if (found.size() != 1) throw std::runtime_error("control not found exactly once");
    return found.front();
}

std::vector<HWND> RunningProgram::Controls(const wchar_t* className) const {
    return ChildrenOf(main_, className, nullptr);
}

HWND RunningProgram::Focus() const {
    return FocusInThreadOf(main_);
}

std::vector<HWND> RunningProgram::OtherWindows() const {
    return TopLevelWindows(process_.Id(), [this](HWND hwnd) {
        return hwnd != main_ && ClassOf(hwnd) != L"TApplication";
    });
}

} // namespace e2e
