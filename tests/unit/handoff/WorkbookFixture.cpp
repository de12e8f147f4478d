#include "tests/unit/handoff/WorkbookFixture.h"

#include <windows.h>

#include <memory>
#include <sstream>

#include "catalogue/MainVars.h"
#include "forms/Application.h"
#include "handoff/Workbook.h"
#include "handoff/WorkbookWait.h"

void WorkbookTest::SetUpTestSuite() {
    // The launch names the application window as the owner of the shell's messages.
    static std::unique_ptr<TApplication> application;
    if (!application) {
        application = std::make_unique<TApplication>();
        application->Initialize();
    }
    Main::LaunchOwner = [] { return Application->Handle(); };
    Main::PumpMessages = [] { Application->ProcessMessages(); };
}

void WorkbookTest::SetUp() {
    Main::SystemDir = folder_.MakeDir(L"System");
    control_ = folder_.MakeDir(L"control");
    SetEnvironmentVariableW(L"STANDIN_SHEET_DIR", control_.c_str());
    Script("");
}

std::wstring WorkbookTest::Stored() const {
    return Main::SystemDir + L"\\" + Main::StoredWorkbookName;
}

std::wstring WorkbookTest::Runnable() const {
    return Main::SystemDir + L"\\" + Main::RunnableWorkbookName;
}

void WorkbookTest::Script(const std::string& commands, bool holdsFirst) const {
    folder_.Write(L"control\\script.txt", (holdsFirst ? "open\nsleep 600\n" : "") + commands);
}

void WorkbookTest::ChildScript(const std::string& commands) const {
    folder_.Write(L"control\\child.txt", commands);
}

bool WorkbookTest::RecordExists() const {
    return Exists(InControl(L"record.txt"));
}

std::string WorkbookTest::Recorded(const std::string& key) const {
    if (!RecordExists()) return "(no record)";
    std::istringstream lines(ReadBytes(InControl(L"record.txt")));
    std::string line;
    while (std::getline(lines, line)) {
        if (line.compare(0, key.size() + 1, key + "=") == 0) return line.substr(key.size() + 1);
    }
    return "(not recorded)";
}

std::string WorkbookBytes(unsigned seed) {
    std::string bytes = "PK\x03\x04";
    unsigned state = seed;
    while (bytes.size() < 4096) {
        state = state * 1103515245u + 12345u;
        bytes += static_cast<char>(state >> 16);
    }
    return bytes;
}

std::string Patched(std::string bytes, size_t offset, const std::string& with) {
    bytes.replace(offset, with.size(), with);
    return bytes;
}

std::string WithFirstByte(std::string bytes, uint8_t first) {
    bytes[0] = static_cast<char>(first);
    return bytes;
}

testing::AssertionResult SameBytes(const std::string& actual, const std::string& expected) {
    if (actual == expected) return testing::AssertionSuccess();
    size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    return testing::AssertionFailure() << "sizes " << actual.size() << " and " << expected.size()
                                       << ", first difference at offset " << at;
}

bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}
