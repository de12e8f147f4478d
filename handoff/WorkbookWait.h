#pragma once
// The waits of a workbook run. Both sleep until something happens (the process ends, a
// window message arrives, the next look at the file is due) and dispatch every message
// as it arrives, so the program keeps painting and answering without spinning a core.
// Neither has a time limit, and a request to quit does not end them.
#include <windows.h>

#include <string>

namespace Main {
// How long an application that took the document over without a process of its own
// may take to open it.
constexpr DWORD HandOverGrace = 30000;
// How often the workbook is looked at while another process may hold it.
constexpr DWORD HeldOpenInterval = 250;

// Returns once the process has ended, or at once when the handle cannot be waited on.
void WaitForProcessEnd(HANDLE process);

// Another process holds the file open: an open without sharing fails with a sharing
// violation.
bool HeldOpen(const std::wstring& path);

// First gives another process up to graceMs to open the file, then waits while any
// process holds it open.
void WaitWhileHeldOpen(const std::wstring& path, DWORD graceMs);
} // namespace Main
