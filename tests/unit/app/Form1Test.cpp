// The real main window as the program creates it: the font each control draws with, the
// background colours and the window's icon.
#include <gtest/gtest.h>

#include <windows.h>

#include "app/Form1.h"
#include "forms/core/Application.h"

namespace {
constexpr wchar_t Gothic[] = L"ＭＳ Ｐゴシック";

TEST(Form1Test, FontsColoursAndIconAreTheWindowsOwn) {
    TApplication app;
    app.Initialize();
    app.CreateForm(Main::Form1);
    const TForm1& form = *Main::Form1;

    const struct {
        const TWinControl* control;
        const wchar_t* face;
        int height;
        BYTE charset;
        TColor textColour;
    } fonts[] = {
        {&form, Gothic, 12, SHIFTJIS_CHARSET, clWindowText},
        {form.Button1, Gothic, 12, SHIFTJIS_CHARSET, clWindowText},
        {form.Button2, L"Calibri", 11, ANSI_CHARSET, clWindowText},
        {form.Button3, L"Calibri", 11, ANSI_CHARSET, clWindowText},
        {form.Button4, Gothic, 12, SHIFTJIS_CHARSET, clWindowText},
        {form.Memo1, Gothic, 12, SHIFTJIS_CHARSET, clWindowText},
        {form.GroupBox1, Gothic, 12, SHIFTJIS_CHARSET, clWindowText},
        {form.Label3, L"HGPｺﾞｼｯｸM", 12, SHIFTJIS_CHARSET, clBlack},
    };
    for (const auto& f : fonts) {
        SCOPED_TRACE(testing::Message() << f.control->Name());
        const HFONT font = f.control->FontHandle();
        LOGFONTW lf{};
        ASSERT_TRUE(GetObjectW(font, sizeof lf, &lf));
        EXPECT_STREQ(lf.lfFaceName, f.face);
        EXPECT_EQ(lf.lfHeight, -f.height); // a character height, not a cell height
        EXPECT_EQ(lf.lfCharSet, f.charset);
        EXPECT_EQ(f.control->Font().Color(), f.textColour);
        // The system's own controls were handed that font.
        const std::wstring windowClass = [&] {
            wchar_t name[64] = L"";
            GetClassNameW(f.control->Handle(), name, 64);
            return std::wstring(name);
        }();
        if (windowClass == L"Button" || windowClass == L"Edit") {
            EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(f.control->Handle(), WM_GETFONT, 0, 0)),
                      font);
        }
    }
    EXPECT_EQ(form.Color(), clMenuBar);
    EXPECT_EQ(form.GroupBox1->Color(), clMenuBar);

    const auto icon = reinterpret_cast<HICON>(SendMessageW(form.Handle(), WM_GETICON, ICON_BIG, 0));
    ASSERT_NE(icon, nullptr);
    // The shared copy of MAINICON at the system's icon size (the resource test checks the image).
    EXPECT_EQ(icon,
              LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON,
                         GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), LR_SHARED));
}
} // namespace
