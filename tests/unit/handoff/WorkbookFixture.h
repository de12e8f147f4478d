#pragma once
// A program folder with a System folder for the workbook, and a control folder through
// which the stand-in spreadsheet application takes its script and leaves its record.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "handoff/Host.h"
#include "tests/support/StandinControl.h"
#include "tests/support/TempFolder.h"

// The program's host as far as a run without windows of its own needs it: the launch owned
// by the application window, the messages dispatched by the application.
Main::THost ApplicationHost();

class WorkbookFixture : public testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    // Ends whatever the test started that is still running.
    void TearDown() override;

    std::wstring Stored() const;
    std::wstring Runnable() const;

    Main::TScopedHost host_{ApplicationHost()};
    TempFolder folder_;
    std::unique_ptr<StandinControl> sheet_;
};

// 4 KiB that begin like a ZIP package and differ with the seed.
std::string WorkbookBytes(unsigned seed);
// The bytes with others written over them at offset.
std::string Patched(std::string bytes, size_t offset, const std::string& with);
// The bytes with their first one replaced.
std::string WithFirstByte(std::string bytes, uint8_t first);
// Equal bytes, or where they first differ.
testing::AssertionResult SameBytes(const std::string& actual, const std::string& expected);
