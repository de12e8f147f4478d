// The parts of the selection dialog that are drawn rather than laid out keep their
// proportions at every display scaling, measured from the screen: a check box inside its
// row, a glyph at the display's share of its artwork, the panel's bevels as wide as the
// list's inset. The end-to-end suite runs these at 96 DPI and in prefixes of 120, 144, 168
// and 192 DPI.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "forms/graphics/DpiScale.h"
#include "resources/CityFormLayout.h"
#include "tests/e2e/driver/LayoutExpect.h"
#include "tests/e2e/driver/Program.h"
#include "tests/e2e/driver/ScreenPixels.h"
#include "tests/e2e/driver/SelectionDialog.h"

using namespace e2e;

namespace {
// Whether two pixels differ more than the face's own shading does.
bool Differs(COLORREF a, COLORREF b) {
    return std::abs(GetRValue(a) - GetRValue(b)) > 24 ||
           std::abs(GetGValue(a) - GetGValue(b)) > 24 || std::abs(GetBValue(a) - GetBValue(b)) > 24;
}

struct Box {
    int left = -1, top = -1, right = -1, bottom = -1; // right and bottom exclusive
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    void Add(int x, int y) {
        if (left < 0) {
            left = x, top = y, right = x + 1, bottom = y + 1;
            return;
        }
        left = std::min(left, x), top = std::min(top, y);
        right = std::max(right, x + 1), bottom = std::max(bottom, y + 1);
    }
};

// The pixels of `area` that differ from `background`, as one bounding box.
Box InkOf(const ScreenPixels& pixels, const RECT& area, COLORREF background) {
    Box box;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (pixels.At(x, y) != background) box.Add(x, y);
    return box;
}

// The opaque part of the artwork the program picks for the DPI, from its own resources:
// the colour of the bottom-left pixel is transparent, and a bitmap twice as wide as high
// holds the normal image on its left.
Box ArtworkInk(const std::filesystem::path& program, const wchar_t* glyph, int dpi, int& percent) {
    const HMODULE exe = LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!exe) throw std::runtime_error("the program's resources cannot be read");
    percent = ArtworkScaling(dpi);
    std::wstring name = glyph;
    if (percent != 100) name += L"_" + std::to_wstring(percent);
    auto* bitmap = static_cast<HBITMAP>(
        LoadImageW(exe, name.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!bitmap) {
        percent = 100;
        bitmap =
            static_cast<HBITMAP>(LoadImageW(exe, glyph, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    }
    Box box;
    if (bitmap) {
        BITMAP info{};
        GetObjectW(bitmap, sizeof info, &info);
        const HDC dc = CreateCompatibleDC(nullptr);
        const HGDIOBJ old = SelectObject(dc, bitmap);
        const int width = info.bmWidth == 2 * info.bmHeight ? info.bmHeight : info.bmWidth;
        const COLORREF key = GetPixel(dc, 0, info.bmHeight - 1);
        for (int y = 0; y < info.bmHeight; ++y)
            for (int x = 0; x < width; ++x)
                if (GetPixel(dc, x, y) != key) box.Add(x, y);
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    FreeLibrary(exe);
    return box;
}

// The glyph as the button shows it: the first run of columns, from the left, in which some
// pixel differs from the face at the button's left edge in that row; the frame and the
// focus rectangle lie outside the rows and columns looked at.
Box GlyphOnScreen(HWND button, int dpi) {
    const ScreenPixels pixels(button);
    const int inset = ScaleEdge(6, dpi);
    Box box;
    bool seen = false;
    for (int x = inset; x < pixels.Width() - inset; ++x) {
        bool ink = false;
        for (int y = inset; y < pixels.Height() - inset; ++y)
            if (Differs(pixels.At(x, y), pixels.At(inset - 1, y))) {
                box.Add(x, y);
                ink = true;
            }
        if (seen && !ink) break;
        seen = seen || ink;
    }
    return box;
}
} // namespace

TEST(ScaledLayout, CheckBoxesGlyphsAndPanelBevelsKeepTheirProportions) {
    StagedFolder folder;
    RunningProgram program(folder, folder.Elsewhere());
    Dialog dialog(program);
    // The scale the dialog is laid out at: lower than the display's where the work area is
    // too small for it.
    const int dpi = LaidOutDpi(CityFormLayout, dialog.Handle());
    ASSERT_GE(dpi, BaseDpi);
    SCOPED_TRACE(testing::Message() << "at " << dpi << " DPI");
    ASSERT_TRUE(dialog.ClickItem(0, true)); // 計算 is enabled from the first tick
    ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(dialog.Calculate()); }));

    // Every check box of the first column is square and inside its row: one a pixel taller
    // than its row loses its bottom edge under the next row, and the last one shows below.
    const HWND list = dialog.List();
    {
        const ScreenPixels pixels(list);
        const COLORREF window = GetSysColor(COLOR_WINDOW);
        RECT client;
        GetClientRect(list, &client);
        const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            RECT row{};
            SendMessageW(list, LB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&row));
            if (row.left > 0 || row.bottom > client.bottom) break;
            SCOPED_TRACE(testing::Message() << "row " << i);
            RECT next{};
            SendMessageW(list, LB_GETITEMRECT, i + 1, reinterpret_cast<LPARAM>(&next));
            const LONG below =
                next.left == row.left && next.top == row.bottom ? row.bottom : client.bottom;
            const RECT cell{row.left, row.top, row.left + ScaleEdge(16, dpi), below};
            const Box box = InkOf(pixels, cell, window);
            ASSERT_GT(box.Width(), 0);
            EXPECT_EQ(box.Height(), box.Width());
            EXPECT_GE(box.top, row.top);
            EXPECT_LE(box.bottom, row.bottom);
        }
    }

    // Each glyph at the display's share of the artwork the program draws it from.
    for (const auto& [caption, glyph] :
         {std::pair{L"計算", L"CALCGLYPH"}, std::pair{L"キャンセル", L"CANCELGLYPH"}}) {
        SCOPED_TRACE(testing::Message()
                     << "the glyph of " << testing::PrintToString(std::wstring(caption)));
        int percent = 100;
        const Box art = ArtworkInk(folder.Root() / L"Brisanta.exe", glyph, dpi, percent);
        ASSERT_GT(art.Width(), 0);
        const double scale = dpi * 100.0 / (BaseDpi * percent);
        const Box shown = GlyphOnScreen(dialog.Control(L"Button", caption), dpi);
        // Across: the light shading at the top and bottom of the calculator blends into a
        // light face, its sides do not.
        EXPECT_NEAR(shown.Width(), art.Width() * scale, 1.5);
    }

    // The panel's two bevels fill the band between its edge and the list, left and top, and
    // are as wide at the bottom: no stripe of the panel's colour shows between them.
    {
        const HWND panel = dialog.Control(L"TPanel", nullptr);
        const ScreenPixels pixels(panel);
        // The list's window, its sideways scroll bar included.
        RECT listFrame;
        GetWindowRect(list, &listFrame);
        MapWindowPoints(nullptr, panel, reinterpret_cast<POINT*>(&listFrame), 2);
        const POINT inset{listFrame.left, listFrame.top};
        const int listBottom = listFrame.bottom;
        EXPECT_EQ(inset.x, ScaleEdge(2, dpi));
        EXPECT_EQ(inset.y, ScaleEdge(2, dpi));
        // Below the list, inside the bevels, the panel shows its own colour.
        const COLORREF face = pixels.At(inset.x + 4, listBottom + 1);
        const int middle = (listFrame.top + listFrame.bottom) / 2;
        int left = 0, top = 0, bottom = 0;
        while (left < inset.x && pixels.At(left, middle) != face)
            ++left;
        while (top < inset.y && pixels.At(inset.x + 4, top) != face)
            ++top;
        while (bottom < inset.y && pixels.At(inset.x + 4, pixels.Height() - 1 - bottom) != face)
            ++bottom;
        EXPECT_EQ(left, inset.x);
        EXPECT_EQ(top, inset.y);
        EXPECT_EQ(bottom, inset.y);
    }
}
