#pragma once
// Everything the hand-off asks of the program above it, in one place: the region name that
// the selection dialog holds, the windows that own the launch's messages and the session-end
// block, the message pump of the waits, and whether the user asked to close. The program
// installs its host once at start, as it installs its error sink; a test puts its own in for
// a scope. Until a host is installed, every question has a neutral answer.
#include <windows.h>

#include <functional>
#include <string>

namespace Main {
struct THost {
    // The selection dialog's region-name field as typed; read while the selection file is
    // written.
    std::function<std::wstring()> RegionName = [] { return std::wstring(); };
    // The window that owns whatever the shell shows about the launch.
    std::function<HWND()> LaunchOwner = [] { return HWND{}; };
    // The window that the session-end block's reason belongs to; none, no reason.
    std::function<HWND()> BlockOwner = [] { return HWND{}; };
    // Dispatches the next window message if one is waiting, and tells whether it did. The
    // wait for the launched process takes one message at a time, so that it sees the
    // process's end before a close that came after it.
    std::function<bool()> PumpMessage = [] { return false; };
    // Whether the user has asked the program to close. A close asked for while another
    // process holds the workbook ends the wait for it; nothing else does: not the wait for
    // the launched process, not the hand-over grace, and a close asked for before the other
    // process was seen holding the workbook is carried out after the run.
    std::function<bool()> CloseRequested = [] { return false; };
};

// The host in place.
const THost& Host();

// Puts the program's host in place, for the rest of the program's life.
void InstallHost(THost host);

// A host for the length of a scope: the one before is back when the scope is left, by an
// error too.
class TScopedHost {
public:
    explicit TScopedHost(THost host);
    ~TScopedHost();
    TScopedHost(const TScopedHost&) = delete;
    TScopedHost& operator=(const TScopedHost&) = delete;

private:
    THost previous_;
};
} // namespace Main
