// A stand-in for the spreadsheet application, registered in the test prefixes as the
// handler of .xlsm. The shell starts it for a workbook; it records what it was given and
// then runs the script that its test left for it.
//
// Control folder: %STANDIN_SHEET_DIR%, or the workbook's folder when that is not set.
// Before the script runs it writes there:
//   selection.dat  a copy of SelectedCity.dat as it lay beside the workbook (none if absent)
//   record.txt     UTF-8 lines key=value: commandline, workbook, directory, show, firstbyte,
//                  selection (present|absent), pid; written last, so its presence means done
// script.txt, one command per line, run in order; the program ends after the last one:
//   open              open the workbook as a spreadsheet does: others may read, not write
//                     (an open workbook stays as it is)
//   write OFFSET HEX  write the bytes (pairs of hex digits) at OFFSET and flush
//   close             close the workbook
//   wait NAME [MS]    wait until a file NAME exists in the control folder; after MS
//                     milliseconds (default 30000) the command fails
//   sleep MS          pause
//   attrib readonly|hidden   set that attribute on the workbook
//   move-folder NAME  move the workbook's folder to NAME in the control folder
//   crash             fault at once, with whatever is open still open
//   replace OFFSET HEX  save as some applications do: write a patched copy under a
//                     temporary name and rename it over the workbook (closed meanwhile)
//   mark NAME         create an empty file NAME in the control folder
//   spawn NAME        start a detached copy that runs the script NAME of the control folder
//                     for the same workbook (an application the document is handed to),
//                     and go on at once
// A command that fails writes error.txt and ends the program with exit code 3.
//
// Without a script.txt (a run tried by hand with scripts/run) it records nothing and shows
// the demonstration instead (Demonstration.h).
//
// Started as `standin-sheet --dde` (the control folder then comes from the variable), it
// is an application already running: it marks dde-ready, takes the workbook from the
// shell's DDE command instead of its command line, records it and runs the script.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "runtime/HandleWin32.h"
#include "runtime/PathParts.h"
#include "runtime/Utf8.h"
#include "tests/e2e/standin-sheet/DdeServer.h"
#include "tests/e2e/standin-sheet/Demonstration.h"
#include "tests/support/Files.h"
#include "tests/support/StandinProtocol.h"
#include "tests/support/Wait.h"

namespace {
std::wstring controlDir;
std::wstring workbook;
UniqueFile workbookFile;

std::wstring Widen(const std::string& ascii) {
    return std::wstring(ascii.begin(), ascii.end());
}

std::wstring InControl(const std::wstring& name) {
    return controlDir + L"\\" + name;
}

// Written under a temporary name and renamed, so a reader never sees half of it.
bool WriteWhole(const std::wstring& path, const std::string& bytes) {
    const std::wstring temporary = path + L".tmp";
    return WriteBytes(temporary, bytes) &&
           MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

[[noreturn]] void Fail(const std::string& what) {
    WriteWhole(InControl(standin::ErrorFile),
               what + " (error " + std::to_string(GetLastError()) + ")\r\n");
    ExitProcess(3);
}

void Record() {
    std::ostringstream record;
    record << "commandline=" << WideToUtf8(GetCommandLineW()) << "\n";
    record << "workbook=" << WideToUtf8(workbook) << "\n";
    wchar_t directory[MAX_PATH * 4];
    GetCurrentDirectoryW(static_cast<DWORD>(std::size(directory)), directory);
    record << "directory=" << WideToUtf8(directory) << "\n";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    if (startup.dwFlags & STARTF_USESHOWWINDOW)
        record << "show=" << startup.wShowWindow << "\n";
    else
        record << "show=none\n";
    const std::string bytes = ReadBytes(workbook);
    char firstByte[8] = "none";
    if (!bytes.empty())
        std::snprintf(firstByte, sizeof firstByte, "0x%02X", static_cast<unsigned char>(bytes[0]));
    record << "firstbyte=" << firstByte << "\n";
    const auto selection = ReadIfPresent(FolderOf(workbook) + L"\\SelectedCity.dat");
    const bool present = selection.has_value();
    if (present && !WriteWhole(InControl(standin::SelectionCopy), *selection))
        Fail("copy selection");
    record << "selection=" << (present ? "present" : "absent") << "\n";
    record << "pid=" << GetCurrentProcessId() << "\n";
    if (!WriteWhole(InControl(standin::RecordFile), record.str())) Fail("write record");
}

void OpenWorkbook() {
    if (workbookFile) return;
    // Where Windows cannot tell who uses a file (Wine), the program's look opens it without
    // sharing for a moment; an open just then is refused, and is tried again a little later.
    (void)WaitUntil(
        [] {
            workbookFile.reset(CreateFileW(workbook.c_str(), GENERIC_READ | GENERIC_WRITE,
                                           FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
            return workbookFile || GetLastError() != ERROR_SHARING_VIOLATION;
        },
        2000);
    if (!workbookFile) Fail("open workbook");
}

void CloseWorkbook() {
    workbookFile.reset();
}

void WriteBytes(long long offset, const std::string& hex) {
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    const bool wasOpen = static_cast<bool>(workbookFile);
    if (!wasOpen) OpenWorkbook();
    LARGE_INTEGER at;
    at.QuadPart = offset;
    DWORD written = 0;
    if (!SetFilePointerEx(workbookFile.get(), at, nullptr, FILE_BEGIN) ||
        !WriteFile(workbookFile.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                   nullptr) ||
        !FlushFileBuffers(workbookFile.get()))
        Fail("write workbook");
    if (!wasOpen) CloseWorkbook();
}

void WaitFor(const std::wstring& name, DWORD milliseconds) {
    if (!WaitUntil([&] { return PathExists(InControl(name)); }, milliseconds))
        Fail("wait " + std::string(name.begin(), name.end()) + ": timed out");
}

void SetAttribute(const std::string& which) {
    const DWORD attributes = GetFileAttributesW(workbook.c_str());
    const DWORD add = which == "readonly" ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_HIDDEN;
    if (attributes == INVALID_FILE_ATTRIBUTES ||
        !SetFileAttributesW(workbook.c_str(), attributes | add))
        Fail("attrib " + which);
}

void MoveFolder(const std::wstring& name) {
    // The working folder is the workbook's folder; a folder in use cannot move.
    SetCurrentDirectoryW(controlDir.c_str());
    if (!MoveFileW(FolderOf(workbook).c_str(), InControl(name).c_str())) Fail("move-folder");
}

[[noreturn]] void Crash() {
    // Ends the process with the fault's code instead of starting a debugger.
    SetErrorMode(SEM_NOGPFAULTERRORBOX | SEM_FAILCRITICALERRORS);
    SetUnhandledExceptionFilter(
        [](EXCEPTION_POINTERS*) -> LONG { return EXCEPTION_EXECUTE_HANDLER; });
    RaiseException(EXCEPTION_ACCESS_VIOLATION, EXCEPTION_NONCONTINUABLE, 0, nullptr);
    ExitProcess(4);
}

void Replace(long long offset, const std::string& hex) {
    const auto read = ReadIfPresent(workbook);
    if (!read) Fail("replace: read");
    std::string bytes = *read;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.at(static_cast<size_t>(offset) + i / 2) =
            static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    if (!WriteWhole(workbook, bytes)) Fail("replace: write");
}

void Mark(const std::wstring& name) {
    if (!WriteWhole(InControl(name), "")) Fail("mark");
}

void Spawn(const std::wstring& script) {
    wchar_t self[MAX_PATH * 4];
    GetModuleFileNameW(nullptr, self, static_cast<DWORD>(std::size(self)));
    std::wstring commandLine =
        L"\"" + std::wstring(self) + L"\" --script " + script + L" \"" + workbook + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS,
                        nullptr, controlDir.c_str(), &startup, &process))
        Fail("spawn");
    const UniqueHandle thread(process.hThread), started(process.hProcess);
}

void RunScript(const std::wstring& name) {
    const auto script = ReadIfPresent(InControl(name));
    if (!script) return;
    std::istringstream lines(*script);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string command, a, b;
        words >> command >> a >> b;
        if (command.empty()) continue;
        if (command == "open")
            OpenWorkbook();
        else if (command == "write")
            WriteBytes(std::stoll(a), b);
        else if (command == "close")
            CloseWorkbook();
        else if (command == "wait")
            WaitFor(Widen(a), b.empty() ? standin::DefaultWaitMs : std::stoul(b));
        else if (command == "sleep")
            Sleep(static_cast<DWORD>(std::stoul(a))); // the application's hold, as scripted
        else if (command == "attrib")
            SetAttribute(a);
        else if (command == "move-folder")
            MoveFolder(Widen(a));
        else if (command == "crash")
            Crash();
        else if (command == "replace")
            Replace(std::stoll(a), b);
        else if (command == "mark")
            Mark(Widen(a));
        else if (command == "spawn")
            Spawn(Widen(a));
        else
            Fail("unknown command " + command);
    }
}
} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    const bool child = argc == 4 && std::wstring(argv[1]) == L"--script";
    const bool server = argc == 2 && std::wstring(argv[1]) == L"--dde";
    if (argc < 2) return 2;
    workbook = argv[argc - 1];
    wchar_t control[MAX_PATH * 4];
    const DWORD n = GetEnvironmentVariableW(standin::ControlVariable, control,
                                            static_cast<DWORD>(std::size(control)));
    controlDir = n > 0 && n < std::size(control) ? std::wstring(control) : FolderOf(workbook);
    if (server)
        return ServeDde([] { Mark(standin::DdeReady); },
                        [](std::wstring path) {
                            workbook = std::move(path);
                            Record();
                            RunScript(standin::ScriptFile);
                            CloseWorkbook();
                        },
                        [] { Mark(standin::DdeDone); });
    if (!child && !PathExists(InControl(standin::ScriptFile))) return RunDemonstration(workbook);
    if (!child) Record();
    RunScript(child ? argv[2] : standin::ScriptFile);
    CloseWorkbook();
    return 0;
}
