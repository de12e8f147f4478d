#pragma once
// The waits of a workbook run. They sleep until something happens (the process ends, a
// window message arrives, the next look at the file is due) and dispatch every message
// as it arrives, so the program keeps painting and answering without spinning a core.
// A request to quit does not end them. The messages are the host's to dispatch, and a close
// is the host's to tell (Host.h).
#include <windows.h>

#include <functional>
#include <string>

#include "handoff/FileUsers.h"

namespace Main {
// How long an application that took the document over may take to open it, when the
// launch gave no process or the process ended without ever holding the workbook.
constexpr DWORD HandOverGrace = 30000;
// How often the workbook is looked at while some process may hold it.
constexpr DWORD HeldOpenInterval = 250;
// A free workbook counts as released only when a second look at least this much later
// finds it free too: an application that saves through a temporary file and a rename
// lets go of it for a moment.
constexpr DWORD ReleaseConfirmInterval = 1000;

// Returns once the process has ended, or at once when the handle cannot be waited on;
// tells whether the file was seen held open meanwhile.
bool WaitForProcessEnd(HANDLE process, const std::wstring& path);

// Another process holds the file open. Windows is asked first (UsedByOthers); only where
// it gives no answer does an open without sharing tell, by failing with a sharing
// violation.
bool HeldOpen(const std::wstring& path);
// The same with the first look given.
bool HeldOpen(const std::wstring& path, const TUsersLook& look);

// First gives another process up to graceMs to open the file, then waits until two looks
// in a row, ReleaseConfirmInterval apart, find it free. Tells whether the file was seen
// held meanwhile.
bool WaitForRelease(const std::wstring& path, DWORD graceMs,
                    const std::function<bool()>& written = {});
// The same with the look given: held() tells whether some process holds the workbook now.
// written(), when given, tells whether the workbook was changed since the launch: one that
// was opened, written and closed between two looks ends the grace as if seen held.
bool WaitForRelease(const std::function<bool()>& held, DWORD graceMs,
                    const std::function<bool()>& written = {});
} // namespace Main
