#include "tests/unit/handoff/WorkbookFixture.h"

#include <windows.h>

#include <memory>

#include "catalogue/MainVars.h"
#include "forms/core/Application.h"
#include "handoff/Workbook.h"
#include "tests/support/ChildProcess.h"

Main::THost ApplicationHost() {
    Main::THost host;
    host.LaunchOwner = [] { return Application->Handle(); };
    host.PumpMessage = [] { return Application->ProcessMessage(); };
    return host;
}

void WorkbookFixture::SetUpTestSuite() {
    // The launch names the application window as the owner of the shell's messages.
    static std::unique_ptr<TApplication> application;
    // Several test suites derive from this fixture and each of them comes through here; the static
    // pointer lets them share one application.
    if (!application) {
        application = std::make_unique<TApplication>();
        application->Initialize();
    }
    // The stand-ins that the launches start, and the copies they spawn, are in this
    // process's job, so that none outlives the test that started it.
    OwnChildren();
}

void WorkbookFixture::SetUp() {
    Main::SystemDir = folder_.MakeDir(L"System");
    sheet_ = std::make_unique<StandinControl>(folder_.MakeDir(L"control"));
}

void WorkbookFixture::TearDown() {
    EndOwnChildren();
    sheet_.reset();
}

std::wstring WorkbookFixture::Stored() const {
    return Main::SystemDir + L"\\" + Main::StoredWorkbookName;
}

std::wstring WorkbookFixture::Runnable() const {
    return Main::SystemDir + L"\\" + Main::RunnableWorkbookName;
}

std::string WorkbookBytes(unsigned seed) {
    std::string bytes = "PK\x03\x04";
    unsigned state = seed;
    while (bytes.size() < 4096) {
        // Unsigned arithmetic wraps, so a seed gives the same bytes on each run. Bits 16 to 23 are
        // taken because the lowest bits of such a generator repeat after a few steps.
        state = state * 1103515245u + 12345u;
        bytes += static_cast<char>(state >> 16);
    }
    return bytes;
}

std::string Patched(std::string bytes, size_t offset, const std::string& with) {
    // The size stays the same as long as the new bytes end within the old ones.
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
