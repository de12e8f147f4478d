#pragma once
// Checks of where the controls of a window lie, for the end-to-end tests.
#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <string>

#include "forms/core/Layout.h"
#include "tests/e2e/driver/Program.h"

namespace e2e {
// The DPI of the display as the program and the tests see it: the prefix's.
int ScreenDpi();

// The DPI, up to the display's, whose scaled client area the window has; 0 for none. A
// window too large for the work area at the display's DPI is laid out at a lower one.
int LaidOutDpi(const TFormLayout& layout, HWND form);

// The form's client area and every windowed control of its layout table where the table
// puts it, scaled to the display's DPI (exact at 96, within a pixel otherwise), each found by its
// window class and the caption (or lines) the table gives it; controls that share both, such as the
// pictures, are compared as a set. Rows named in `changedAtRunTime` show another caption by now and
// are left to the caller. A window too large for the work area at the display's DPI is laid
// out at a lower one, given as `dpi`.
void ExpectLaidOut(const TFormLayout& layout, HWND form,
                   const std::set<std::wstring>& changedAtRunTime = {}, int dpi = ScreenDpi());
} // namespace e2e
