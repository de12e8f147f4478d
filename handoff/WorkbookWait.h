#pragma once
// The waits of a workbook run. They sleep until something happens (the process ends, a
// window message arrives, the next look at the file is due) and dispatch every message
// as it arrives, so the program keeps painting and answering without spinning a core.
// A request to quit does not end them.
#include <windows.h>

#include <functional>
#include <string>

namespace Main {
// How long an application that took the document over may take to open it, when the
// launch gave no process or the process ended without ever holding the workbook.
constexpr DWORD HandOverGrace = 30000;
// How often the workbook is looked at while some process may hold it.
constexpr DWORD HeldOpenInterval = 250;
// A free workbook counts as released only when a second look this much later finds it
// free too: an application that saves through a temporary file and a rename lets go of
// it for a moment.
constexpr DWORD ReleaseConfirmInterval = 1000;

// Set by the program: dispatches every window message already waiting and returns.
extern std::function<void()> PumpMessages;

// Set by the program: whether the user has asked it to close. That ends a wait that goes
// on only because some other process may still hold the workbook, never the wait for
// the launched process itself.
extern std::function<bool()> CloseRequested;

// Returns once the process has ended, or at once when the handle cannot be waited on;
// tells whether the file was seen held open meanwhile.
bool WaitForProcessEnd(HANDLE process, const std::wstring& path);

// Another process holds the file open: an open without sharing fails with a sharing
// violation.
bool HeldOpen(const std::wstring& path);

// First gives another process up to graceMs to open the file, then waits until two looks
// in a row, ReleaseConfirmInterval apart, find it free. A close request ends either part.
void WaitForRelease(const std::wstring& path, DWORD graceMs);
} // namespace Main
