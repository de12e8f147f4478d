#pragma once
// A process a test starts, inside a job object of its own that kills on close: whatever
// the process starts in turn (the stand-ins the program launches, the copies they spawn)
// is in the job too, and all of it ends with this object, also when the test fails.
#include <windows.h>

#include <string>

#include "runtime/HandleWin32.h"

class ChildProcess {
public:
    // Starts the command line with this current directory (empty: the test's own); throws
    // std::runtime_error with the error code when it cannot.
    explicit ChildProcess(std::wstring commandLine, const std::wstring& directory = L"");
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    HANDLE Handle() const { return process_.get(); }
    DWORD Id() const { return id_; }
    // True once the process (not its children) has ended.
    [[nodiscard]] bool WaitForExit(DWORD milliseconds) const;
    // True once every process of the job, this one and what it started, has ended.
    [[nodiscard]] bool WaitForAll(DWORD milliseconds) const;
    // The exit code, or STILL_ACTIVE.
    DWORD ExitCode() const;

private:
    UniqueHandle job_;
    UniqueHandle process_;
    DWORD id_ = 0;
};

// Puts this process in a job that kills on close: whatever it starts in turn, and what
// those start, is in the job too and ends with this process at the latest. For tests
// whose code under test starts processes itself.
void OwnChildren();
// Ends every process of that job but this one.
void EndOwnChildren();
