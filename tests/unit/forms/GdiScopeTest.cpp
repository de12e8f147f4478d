// The scopes a painting sets up: once they end, the font they selected is no longer in the
// DC, whether the DC is a memory DC or a window's, so that the font can really be deleted.
#include <gtest/gtest.h>

#include <cwchar>
#include <functional>

#include "forms/graphics/GdiScope.h"

namespace {
UniqueFont TestFont() {
    LOGFONTW spec{};
    spec.lfHeight = -13;
    std::wcscpy(spec.lfFaceName, L"MS Shell Dlg");
    return UniqueFont(CreateFontIndirectW(&spec));
}

// A window of a class of its own. With CS_OWNDC its DC is its own: GetDC gives the same DC
// again after it was released, so what its last user left selected in it can be read.
class TestWindow {
public:
    explicit TestWindow(UINT classStyle) {
        WNDCLASSW wc{};
        wc.style = classStyle;
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = classStyle & CS_OWNDC ? L"GdiScopeOwnDc" : L"GdiScopeCommonDc";
        RegisterClassW(&wc);
        hwnd_ = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 100, 100, nullptr,
                                nullptr, wc.hInstance, nullptr);
    }
    ~TestWindow() { DestroyWindow(hwnd_); }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;
    HWND Handle() const { return hwnd_; }

private:
    HWND hwnd_ = nullptr;
};

// Runs a painting that selects `font` into `dc` and tells whether, after its scopes, the
// DC has the font it had before, and whether the font was current inside.
void ExpectSelectedBack(HDC dc, const std::function<void(HFONT)>& painting) {
    const UniqueFont font = TestFont();
    ASSERT_TRUE(font);
    const HGDIOBJ before = GetCurrentObject(dc, OBJ_FONT);
    ASSERT_NE(before, font.get());
    painting(font.get());
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), before);
}

TEST(GdiScope, AFontSelectedInAMemoryDcIsSelectedBackWhenTheScopeEnds) {
    const UniqueMemoryDC dc(CreateCompatibleDC(nullptr));
    ASSERT_TRUE(dc);
    ExpectSelectedBack(dc.get(), [&](HFONT font) {
        const TSelectObject selected(dc.get(), font);
        EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_FONT), font);
    });
}

TEST(GdiScope, AWindowsOwnDcKeepsNoFontOfAScopeThatEnded) {
    const TestWindow window(CS_OWNDC);
    ASSERT_NE(window.Handle(), nullptr);
    const HDC own = GetDC(window.Handle());
    ReleaseDC(window.Handle(), own);
    ExpectSelectedBack(own, [&](HFONT font) {
        const TWindowDC dc(window.Handle());
        ASSERT_EQ(dc.Dc(), own);
        const TSelectObject selected(dc.Dc(), font);
        EXPECT_EQ(GetCurrentObject(dc.Dc(), OBJ_FONT), font);
    });
}
// The system hands a window the DCs of a common cache; one given back is handed out again,
// one kept is not.
TEST(GdiScope, AWindowsCommonDcGoesBackToTheSystemWhenTheScopeEnds) {
    const TestWindow window(0);
    ASSERT_NE(window.Handle(), nullptr);
    HDC used = nullptr;
    {
        const TWindowDC dc(window.Handle());
        used = dc.Dc();
        ASSERT_NE(used, nullptr);
    }
    const HDC next = GetDC(window.Handle());
    EXPECT_EQ(next, used);
    ReleaseDC(window.Handle(), next);
}
} // namespace
