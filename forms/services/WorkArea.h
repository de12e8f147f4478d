#pragma once
// The work area of the monitor that holds a window: the screen less the taskbar and the
// other bars docked at its edges, on whichever monitor the window is.
#include <windows.h>

struct TMonitorFunctions {
    HMONITOR(WINAPI* MonitorFromWindow)(HWND, DWORD) = &::MonitorFromWindow;
    BOOL(WINAPI* GetMonitorInfoW)(HMONITOR, LPMONITORINFO) = &::GetMonitorInfoW;
};

// Puts another table in place of the system's for its lifetime: a test's, which gives the
// window a monitor of its own, as on a desktop of two monitors.
class TMonitorFunctionsScope {
public:
    explicit TMonitorFunctionsScope(const TMonitorFunctions& functions);
    ~TMonitorFunctionsScope();
    TMonitorFunctionsScope(const TMonitorFunctionsScope&) = delete;
    TMonitorFunctionsScope& operator=(const TMonitorFunctionsScope&) = delete;

private:
    const TMonitorFunctions* previous_;
    TMonitorFunctions functions_;
};

// The work area of the monitor nearest the window; the primary monitor's for no window.
RECT WorkAreaOf(HWND hwnd);
