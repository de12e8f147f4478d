#pragma once
// Checks of where a control lies, for the end-to-end tests.
#include <gtest/gtest.h>
#include <windows.h>

#include "Program.h"

namespace e2e {
// The window lies at left, top with this size in the client area of reference.
inline void ExpectRect(HWND hwnd, HWND reference, int left, int top, int width, int height) {
    const RECT r = RectIn(hwnd, reference);
    EXPECT_EQ(r.left, left) << WindowText(hwnd);
    EXPECT_EQ(r.top, top) << WindowText(hwnd);
    EXPECT_EQ(r.right - r.left, width) << WindowText(hwnd);
    EXPECT_EQ(r.bottom - r.top, height) << WindowText(hwnd);
}
} // namespace e2e
