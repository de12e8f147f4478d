#include "tests/support/StandinControl.h"

#include <windows.h>

#include <sstream>
#include <stdexcept>

#include "tests/support/Files.h"
#include "tests/support/Wait.h"

StandinControl::StandinControl(std::wstring folder) : folder_(std::move(folder)) {
    CreateDirectoryW(folder_.c_str(), nullptr);
    SetEnvironmentVariableW(standin::ControlVariable, folder_.c_str());
    // An empty script replaces one left from earlier, and throws if the folder cannot be written.
    Script("");
}

StandinControl::~StandinControl() {
    SetEnvironmentVariableW(standin::ControlVariable, nullptr);
}

void StandinControl::Script(const std::string& commands, bool holdsFirst) const {
    // Script("wait go\n") writes "open\nsleep 600\nwait go\n"; with holdsFirst false, only the
    // commands.
    Write(standin::ScriptFile, (holdsFirst ? "open\nsleep 600\n" : "") + commands);
}

void StandinControl::Write(const std::wstring& name, const std::string& bytes) const {
    if (!WriteBytes(Path(name), bytes))
        throw std::runtime_error("the stand-in's control file could not be written");
}

void StandinControl::Remove(const std::wstring& name) const {
    DeleteFileW(Path(name).c_str());
}

bool StandinControl::Has(const std::wstring& name) const {
    return PathExists(Path(name));
}

bool StandinControl::WaitFor(const std::wstring& name, unsigned long milliseconds) const {
    return WaitUntil([&] { return Has(name); }, milliseconds);
}

std::string StandinControl::Read(const std::wstring& name) const {
    return ReadBytes(Path(name));
}

// The "=" is part of the comparison, so key "a" does not match a line "ab=1". The first matching
// line wins.
std::wstring StandinControl::Recorded(const std::wstring& key) const {
    std::wistringstream lines(ReadUtf8(Path(standin::RecordFile)));
    std::wstring line;
    while (std::getline(lines, line))
        if (line.compare(0, key.size() + 1, key + L"=") == 0) return line.substr(key.size() + 1);
    return L"(not recorded)";
}
