// The texts whose colours the layouts fix, and the glyph buttons' captions, stand out from
// what lies behind them in any colour scheme, measured from the screen: the background is
// the colour found most in the text's area, the text the pixel that contrasts with it most.
// The end-to-end suite runs these in the usual scheme and, in a prefix of its own, in a
// dark one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "forms/graphics/Contrast.h"
#include "forms/graphics/DpiScale.h"
#include "tests/e2e/driver/LayoutExpect.h"
#include "tests/e2e/driver/Program.h"
#include "tests/e2e/driver/ScreenPixels.h"
#include "tests/e2e/driver/SelectionDialog.h"

using namespace e2e;

namespace {
// The contrast of the text drawn within `area` of the window's client area.
double TextContrast(HWND window, RECT area) {
    const ScreenPixels pixels(window);
    area.right = std::min<LONG>(area.right, pixels.Width());
    area.bottom = std::min<LONG>(area.bottom, pixels.Height());
    const COLORREF background = pixels.MostCommon(area);
    double best = 1;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            best = std::max(best, ContrastRatio(pixels.At(x, y), background));
    return best;
}

double TextContrast(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    return TextContrast(window, client);
}

HWND ChildWithText(HWND window, const std::wstring& start) {
    return FirstChild(window, [&](HWND h) { return WindowText(h).rfind(start, 0) == 0; });
}
} // namespace

TEST(ColourScheme, TheNoticeTheStepLinesAndTheGlyphButtonsCaptionsAreReadable) {
    const int dpi = ScreenDpi();
    StagedFolder folder;
    RunningProgram program(folder, folder.Elsewhere());
    const HWND notice = ChildWithText(program.MainWindow(), L"このシステムは");
    ASSERT_NE(notice, nullptr);
    EXPECT_GE(TextContrast(notice), ReadableContrast) << "the notice";

    Dialog dialog(program);
    for (const wchar_t* step : {L" STEP1", L" STEP2", L" STEP3"}) {
        const HWND line = ChildWithText(dialog.Handle(), step);
        ASSERT_NE(line, nullptr);
        EXPECT_GE(TextContrast(line), ReadableContrast)
            << testing::PrintToString(std::wstring(step));
    }
    // The caption lies right of the middle; the glyph, which contrasts anyway, left of it.
    ASSERT_TRUE(dialog.ClickItem(0, true));
    ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(dialog.Calculate()); }));
    for (const wchar_t* caption : {L"計算", L"キャンセル"}) {
        const HWND button = dialog.Control(L"Button", caption);
        RECT client;
        GetClientRect(button, &client);
        const int inset = ScaleEdge(5, dpi);
        const RECT text{client.right / 2, inset, client.right - inset, client.bottom - inset};
        EXPECT_GE(TextContrast(button, text), ReadableContrast)
            << testing::PrintToString(std::wstring(caption));
    }
}
