/*
 * Asks for the monitor through a replaceable function table, which Current holds for the whole
 * process.
 */
#include "forms/services/WorkArea.h"

namespace {
const TMonitorFunctions*& Current() {
    static const TMonitorFunctions system;
    static const TMonitorFunctions* current = &system;
    return current;
}
} // namespace

TMonitorFunctionsScope::TMonitorFunctionsScope(const TMonitorFunctions& functions)
    : previous_(Current()), functions_(functions) {
    // Points into this object, so nested scopes must end in reverse order.
    Current() = &functions_;
}

TMonitorFunctionsScope::~TMonitorFunctionsScope() {
    Current() = previous_;
}

RECT WorkAreaOf(HWND hwnd) {
    const TMonitorFunctions& f = *Current();
    const HMONITOR monitor =
        f.MonitorFromWindow(hwnd, hwnd ? MONITOR_DEFAULTTONEAREST : MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (monitor && f.GetMonitorInfoW(monitor, &info)) return info.rcWork;
    // Without monitor data, the primary monitor's work area is used.
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}
