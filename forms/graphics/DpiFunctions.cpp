/*
 * Answers questions about DPI, frames, metrics and themes through a table of functions looked up
 * at run time, falling back to the older system calls where an entry is null. The table is reached
 * through one pointer shared by the whole program; TDpiFunctionsScope redirects it to a copy of
 * its own and puts the earlier one back at its end.
 */
#include "forms/graphics/DpiFunctions.h"

#include "forms/graphics/DpiScale.h"
#include "forms/graphics/GdiScope.h"
#include "runtime/SystemLibraryWin32.h"

namespace {
template <class Fn> void Find(Fn& fn, HMODULE module, const char* name) {
    fn = module ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)))
                : nullptr;
}

// Returned by reference so that the scope can set the pointer itself; the system's table is filled
// on the first call.
const TDpiFunctions*& Current() {
    static const TDpiFunctions system = SystemDpiFunctions();
    static const TDpiFunctions* current = &system;
    return current;
}

const TDpiFunctions& Functions() {
    return *Current();
}
} // namespace

TDpiFunctions SystemDpiFunctions() {
    TDpiFunctions f;
    const HMODULE user = LoadSystemLibrary(L"user32.dll");
    Find(f.GetDpiForWindow, user, "GetDpiForWindow");
    Find(f.AdjustWindowRectExForDpi, user, "AdjustWindowRectExForDpi");
    Find(f.GetSystemMetricsForDpi, user, "GetSystemMetricsForDpi");
    Find(f.OpenThemeDataForDpi, LoadSystemLibrary(L"uxtheme.dll"), "OpenThemeDataForDpi");
    return f;
}

TDpiFunctionsScope::TDpiFunctionsScope(const TDpiFunctions& functions)
    : previous_(Current()), functions_(functions) {
    Current() = &functions_;
}

// Scopes must end in the reverse order of their making, or the pointer is left on a table already
// gone.
TDpiFunctionsScope::~TDpiFunctionsScope() {
    Current() = previous_;
}

int SystemDpi() {
    const TWindowDC screen(nullptr);
    const int dpi = GetDeviceCaps(screen.Dc(), LOGPIXELSY);
    return dpi > 0 ? dpi : BaseDpi;
}

int WindowDpi(HWND hwnd) {
    // A result of 0, as for an invalid window, also leads to the system DPI.
    if (const auto fn = Functions().GetDpiForWindow; fn && hwnd)
        if (const UINT dpi = fn(hwnd)) return static_cast<int>(dpi);
    return SystemDpi();
}

void AdjustFrameForDpi(RECT& rect, DWORD style, DWORD exStyle, int dpi) {
    if (const auto fn = Functions().AdjustWindowRectExForDpi)
        if (fn(&rect, style, FALSE, exStyle, static_cast<UINT>(dpi))) return;
    // Reached also when the newer call fails; this one takes no DPI, so `dpi` has no effect on the
    // frame then.
    AdjustWindowRectEx(&rect, style, FALSE, exStyle);
}

int SystemMetricForDpi(int index, int dpi) {
    if (const auto fn = Functions().GetSystemMetricsForDpi)
        return fn(index, static_cast<UINT>(dpi));
    return GetSystemMetrics(index);
}

HTHEME OpenThemeForDpi(HWND hwnd, const wchar_t* classList, int dpi) {
    if (const auto fn = Functions().OpenThemeDataForDpi)
        return fn(hwnd, classList, static_cast<UINT>(dpi));
    return OpenThemeData(hwnd, classList);
}
