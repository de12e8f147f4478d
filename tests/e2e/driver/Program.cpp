#include "Program.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace e2e {
bool RunningOnWine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

fs::path FromUnix(const char* buildPath) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, buildPath, -1, nullptr, 0);
    std::wstring path(static_cast<size_t>(length > 0 ? length - 1 : 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, buildPath, -1, path.data(), length);
    if (RunningOnWine() && path.starts_with(L'/')) path.insert(0, L"Z:");
    return fs::path(path).make_preferred();
}

namespace {
fs::path UniqueTempDir() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    static int counter = 0;
    fs::path dir = fs::path(temp) / (L"brisanta-e2e-" + std::to_wstring(GetCurrentProcessId()) +
                                     L"-" + std::to_wstring(++counter));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

struct Search {
    const wchar_t* className;
    const wchar_t* caption;
    std::vector<HWND> found;
};
} // namespace

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::wstring WindowText(HWND hwnd) {
    wchar_t text[512] = L"";
    // WM_GETTEXT rather than GetWindowText: it reads controls of another process too.
    SendMessageTimeoutW(hwnd, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                        2000, nullptr);
    return text;
}

std::wstring ClassOf(HWND hwnd) {
    wchar_t name[256] = L"";
    GetClassNameW(hwnd, name, 256);
    return name;
}

RECT RectIn(HWND hwnd, HWND reference) {
    RECT r;
    GetWindowRect(hwnd, &r);
    MapWindowPoints(nullptr, reference, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

std::wstring ReadUtf8(const fs::path& path) {
    const std::string bytes = ReadBytes(path);
    if (bytes.empty()) return L"";
    std::wstring text(bytes.size(), L'\0');
    text.resize(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, bytes.data(),
                                                        static_cast<int>(bytes.size()), text.data(),
                                                        static_cast<int>(text.size()))));
    return text;
}

StagedFolder::StagedFolder(bool withManuals) : StagedFolder(fs::path(), withManuals) {}

StagedFolder::StagedFolder(const fs::path& root, bool withManuals) : base_(UniqueTempDir()) {
    root_ = root.empty() ? base_ / L"Brisanta" : root;
    elsewhere_ = base_ / L"elsewhere";
    fs::create_directories(root_ / L"System");
    fs::create_directories(elsewhere_);
    fs::copy_file(FromUnix(BRISANTA_EXE), root_ / L"Brisanta.exe");
    const fs::path data = FromUnix(BRISANTA_SOURCE_DIR) / L"data";
    for (const wchar_t* name : {L"CityList.csv", L"KOV.sys"})
        if (fs::exists(data / L"System" / name))
            fs::copy_file(data / L"System" / name, System() / name);
    if (withManuals) fs::copy(data / L"manual", root_ / L"manual");
}

StagedFolder::~StagedFolder() {
    std::error_code ignored;
    for (const wchar_t* staged : {L"Brisanta.exe", L"System", L"manual"})
        fs::remove_all(root_ / staged, ignored);
    fs::remove_all(base_, ignored);
}

void StagedFolder::Write(const fs::path& relative, const std::string& bytes) const {
    std::ofstream(root_ / relative, std::ios::binary) << bytes;
}

std::map<std::wstring, std::string> StagedFolder::Snapshot() const {
    std::map<std::wstring, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root_))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), root_).wstring()] = ReadBytes(entry.path());
    return files;
}

RunningProgram::RunningProgram(const StagedFolder& folder, const fs::path& cwd)
    : RunningProgram(folder.Root() / L"Brisanta.exe", cwd) {}

RunningProgram::RunningProgram(const fs::path& exe, const fs::path& cwd) {
    std::wstring commandLine = L"\"" + exe.wstring() + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        cwd.c_str(), &si, &pi))
        throw std::runtime_error("Brisanta.exe did not start");
    CloseHandle(pi.hThread);
    process_ = pi.hProcess;
    processId_ = pi.dwProcessId;
    WaitFor(
        [this] {
            main_ = nullptr;
            EnumWindows(
                [](HWND hwnd, LPARAM param) -> BOOL {
                    auto* self = reinterpret_cast<RunningProgram*>(param);
                    DWORD pid = 0;
                    GetWindowThreadProcessId(hwnd, &pid);
                    if (pid == self->processId_ && IsWindowVisible(hwnd) &&
                        WindowText(hwnd) == MainCaption) {
                        self->main_ = hwnd;
                        return FALSE;
                    }
                    return TRUE;
                },
                reinterpret_cast<LPARAM>(this));
            return main_ != nullptr;
        },
        15000);
    if (!main_) throw std::runtime_error("the main window did not appear");
    WaitForInputIdle(process_, 5000);
}

RunningProgram::~RunningProgram() {
    if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process_, 1);
        WaitForSingleObject(process_, 5000);
    }
    CloseHandle(process_);
}

HWND RunningProgram::Control(const wchar_t* className, const wchar_t* caption) const {
    Search search{className, caption, {}};
    EnumChildWindows(
        main_,
        [](HWND hwnd, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            if (ClassOf(hwnd) == s->className && (!s->caption || WindowText(hwnd) == s->caption))
                s->found.push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    if (search.found.size() != 1) throw std::runtime_error("control not found exactly once");
    return search.found.front();
}

std::vector<HWND> RunningProgram::Controls(const wchar_t* className) const {
    Search search{className, nullptr, {}};
    EnumChildWindows(
        main_,
        [](HWND hwnd, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            if (ClassOf(hwnd) == s->className) s->found.push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND RunningProgram::Focus() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(main_, nullptr), &info);
    return info.hwndFocus;
}

std::vector<HWND> RunningProgram::OtherWindows() const {
    struct Others {
        const RunningProgram* self;
        std::vector<HWND> found;
    } others{this, {}};
    EnumWindows(
        [](HWND hwnd, LPARAM param) -> BOOL {
            auto* o = reinterpret_cast<Others*>(param);
            DWORD pid = 0;
            GetWindowThreadProcessId(hwnd, &pid);
            if (pid == o->self->processId_ && hwnd != o->self->main_ && IsWindowVisible(hwnd) &&
                ClassOf(hwnd) != L"TApplication")
                o->found.push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&others));
    return others.found;
}

bool RunningProgram::WaitForExit(DWORD milliseconds) {
    return WaitForSingleObject(process_, milliseconds) == WAIT_OBJECT_0;
}

} // namespace e2e
