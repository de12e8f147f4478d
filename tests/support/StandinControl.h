#pragma once
// The stand-in spreadsheet application's control folder as a test uses it: the script
// for its next start, the markers it waits for or leaves, and its record. The folder is
// named to the stand-in through the environment that the program and the stand-in
// inherit from the test.
#include <string>

#include "tests/support/StandinProtocol.h"

class StandinControl {
public:
    explicit StandinControl(std::wstring folder);
    ~StandinControl();
    StandinControl(const StandinControl&) = delete;
    StandinControl& operator=(const StandinControl&) = delete;

    std::wstring Path(const std::wstring& name) const { return folder_ + L"\\" + name; }
    // The script for the stand-in's next start. Unless told otherwise it first holds the
    // workbook for a moment, as a spreadsheet application does when it takes the
    // document up: a launched process never seen holding it gets the hand-over grace.
    void Script(const std::string& commands, bool holdsFirst = true) const;
    // Another script, for a copy that a script spawns.
    void Write(const std::wstring& name, const std::string& bytes) const;
    // The marker a script waits for.
    void Mark(const std::wstring& name) const { Write(name, ""); }
    void Remove(const std::wstring& name) const;
    bool Has(const std::wstring& name) const;
    [[nodiscard]] bool WaitFor(const std::wstring& name, unsigned long milliseconds = 15000) const;
    std::string Read(const std::wstring& name) const;
    // One value of the record, or "(not recorded)".
    std::wstring Recorded(const std::wstring& key) const;
    bool RecordExists() const { return Has(standin::RecordFile); }
    // What a failed command left, for a test's failure message.
    std::string Error() const { return Read(standin::ErrorFile); }

private:
    std::wstring folder_;
};
