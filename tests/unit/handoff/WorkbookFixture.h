#pragma once
// A program folder with a System folder for the workbook, and a control folder through
// which the stand-in spreadsheet application takes its script and leaves its record.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/TempFolder.h"

class WorkbookTest : public testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;

    std::wstring Stored() const;
    std::wstring Runnable() const;
    std::wstring InControl(const std::wstring& name) const { return control_ + L"\\" + name; }
    // The stand-in's script for its next start. Unless told otherwise it first holds the
    // workbook open for a moment, as a spreadsheet application does when it takes the
    // document up: a launched process never seen holding it gets the hand-over grace.
    void Script(const std::string& commands, bool holdsFirst = true) const;
    // A script for a detached copy that the first one spawns.
    void ChildScript(const std::string& commands) const;
    // One value of the stand-in's record, or "(no record)".
    std::string Recorded(const std::string& key) const;
    bool RecordExists() const;

    TempFolder folder_;
    std::wstring control_;
};

// 4 KiB that begin like a ZIP package and differ with the seed.
std::string WorkbookBytes(unsigned seed);
// The bytes with others written over them at offset.
std::string Patched(std::string bytes, size_t offset, const std::string& with);
// The bytes with their first one replaced.
std::string WithFirstByte(std::string bytes, uint8_t first);
// Equal bytes, or where they first differ.
testing::AssertionResult SameBytes(const std::string& actual, const std::string& expected);
bool Exists(const std::wstring& path);
