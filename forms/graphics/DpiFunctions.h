#pragma once
// The display-scaling functions of Windows 10 and later, looked up at run time: the
// program starts on Vista too. Where one is missing, its stand-in uses the system DPI,
// which Windows before per-monitor awareness gives every window of a DPI-aware program.
#include <windows.h>

#include <uxtheme.h>

struct TDpiFunctions {
    UINT(WINAPI* GetDpiForWindow)(HWND) = nullptr;
    BOOL(WINAPI* AdjustWindowRectExForDpi)(RECT*, DWORD, BOOL, DWORD, UINT) = nullptr;
    int(WINAPI* GetSystemMetricsForDpi)(int, UINT) = nullptr;
    HTHEME(WINAPI* OpenThemeDataForDpi)(HWND, LPCWSTR, UINT) = nullptr;
};

// The system's functions, looked up once.
TDpiFunctions SystemDpiFunctions();

// Puts another table in place of the system's for its lifetime (a test's, with functions
// left out as on an older Windows).
class TDpiFunctionsScope {
public:
    explicit TDpiFunctionsScope(const TDpiFunctions& functions);
    ~TDpiFunctionsScope();
    TDpiFunctionsScope(const TDpiFunctionsScope&) = delete;
    TDpiFunctionsScope& operator=(const TDpiFunctionsScope&) = delete;

private:
    const TDpiFunctions* previous_;
    TDpiFunctions functions_;
};

// The DPI of the screen as the system gives it to every window without per-monitor DPI.
int SystemDpi();
// The DPI a window is shown at.
int WindowDpi(HWND hwnd);
// The frame around a client rectangle at a DPI.
void AdjustFrameForDpi(RECT& rect, DWORD style, DWORD exStyle, int dpi);
int SystemMetricForDpi(int index, int dpi);
// Visual-style data whose part sizes are those of a DPI; null when visual styles are off.
HTHEME OpenThemeForDpi(HWND hwnd, const wchar_t* classList, int dpi);
