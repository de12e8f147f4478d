// A form at another display scaling, run headless: laid out at the DPI its window reports,
// laid out again when the system says the DPI changed, and at the system DPI where Windows
// has none of the per-monitor functions.
#include <gtest/gtest.h>

#include <string>

#include "forms/controls/Button.h"
#include "forms/controls/CheckListBox.h"
#include "forms/controls/Panel.h"
#include "forms/core/Application.h"
#include "forms/core/Form.h"
#include "forms/graphics/DpiFunctions.h"
#include "forms/graphics/DpiScale.h"

namespace {
const TFontSpec Gothic{L"ＭＳ Ｐゴシック", 12, SHIFTJIS_CHARSET};

// Two buttons of odd widths side by side, and a three-column list inside a panel, as in
// the selection dialog.
const TLayoutRow ScaledRows[] = {
    {.Name = L"ButtonA", .Kind = L"TButton", .Left = 9, .Top = 7, .Width = 101, .Height = 21},
    {.Name = L"ButtonB", .Kind = L"TButton", .Left = 110, .Top = 7, .Width = 99, .Height = 21},
    {.Name = L"Panel1", .Kind = L"TPanel", .Left = 8, .Top = 33, .Width = 321, .Height = 113},
    {.Name = L"List",
     .Kind = L"TCheckListBox",
     .Parent = L"Panel1",
     .Left = 2,
     .Top = 2,
     .Width = 317,
     .Height = 104,
     .Borderless = true,
     .Columns = 3,
     .ItemHeight = 13},
};
const TFormLayout ScaledLayout{.ClassName = L"TScaledForm",
                               .ClientWidth = 337,
                               .ClientHeight = 151,
                               .Font = Gothic,
                               .Controls = ScaledRows};

class TScaledForm : public TForm {
public:
    TScaledForm() : TForm(ScaledLayout) {
        Declare(ButtonA, L"ButtonA");
        Declare(ButtonB, L"ButtonB");
        Declare(Panel1, L"Panel1");
        Declare(List, L"List");
    }
    TButton* ButtonA = nullptr;
    TButton* ButtonB = nullptr;
    TPanel* Panel1 = nullptr;
    TCheckListBox* List = nullptr;
};

// The DPI that the injected GetDpiForWindow reports for every window.
int reportedDpi = BaseDpi;
UINT WINAPI ReportedDpi(HWND) {
    return static_cast<UINT>(reportedDpi);
}

RECT RectInParent(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

std::wstring Text(const RECT& r) {
    return std::to_wstring(r.left) + L"," + std::to_wstring(r.top) + L"," +
           std::to_wstring(r.right) + L"," + std::to_wstring(r.bottom);
}

// What the form shows at a DPI: its client size, every control where its row puts it with
// both edges scaled, the font's height, the list's item height and columns.
void ExpectLaidOutAt(const TScaledForm& form, int dpi, int itemHeight) {
    SCOPED_TRACE(testing::Message() << "at " << dpi << " DPI");
    EXPECT_EQ(form.FormDpi(), dpi);
    RECT client;
    GetClientRect(form.Handle(), &client);
    EXPECT_EQ(client.right, ScaleEdge(337, dpi));
    EXPECT_EQ(client.bottom, ScaleEdge(151, dpi));
    for (const TLayoutRow& row : ScaledRows) {
        const auto* control = dynamic_cast<const TWinControl*>(form.FindComponent(row.Name));
        ASSERT_TRUE(control && control->Handle());
        const RECT r{ScaleEdge(row.Left, dpi), ScaleEdge(row.Top, dpi),
                     ScaleEdge(row.Left + row.Width, dpi), ScaleEdge(row.Top + row.Height, dpi)};
        EXPECT_EQ(Text(RectInParent(control->Handle())), Text(r)) << row.Name;
    }
    EXPECT_EQ(RectInParent(form.ButtonA->Handle()).right,
              RectInParent(form.ButtonB->Handle()).left);
    LOGFONTW lf{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(form.ButtonA->Handle(), WM_GETFONT, 0, 0)),
               sizeof lf, &lf);
    EXPECT_EQ(lf.lfHeight, -ScaleEdge(12, dpi));
    const HWND list = form.List->Handle();
    EXPECT_EQ(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0), itemHeight);
    RECT listClient, item;
    GetClientRect(list, &listClient);
    SendMessageW(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(item.right - item.left, listClient.right / 3);
}

struct TScalingCase {
    int dpi, itemHeight;
};
constexpr TScalingCase Scalings[] = {{120, 16}, {144, 19}, {192, 26}};
} // namespace

TEST(DpiLayout, AFormIsLaidOutAtTheDpiOfItsWindowWithTheOtherFunctionsMissing) {
    // Only GetDpiForWindow: the frame, the metrics and the theme come from the functions that
    // every Windows has.
    TDpiFunctions functions;
    functions.GetDpiForWindow = &ReportedDpi;
    const TDpiFunctionsScope scope(functions);
    for (const TScalingCase& c : Scalings) {
        reportedDpi = c.dpi;
        TApplication app;
        app.Initialize();
        TScaledForm* form = nullptr;
        app.CreateForm(form);
        for (int i = 0; i < 30; ++i)
            form->List->Add(L"市町村" + std::to_wstring(i));
        ExpectLaidOutAt(*form, c.dpi, c.itemHeight);
        app.ProcessMessages();
    }
}

TEST(DpiLayout, WithoutAnyPerMonitorFunctionTheFormTakesTheSystemDpi) {
    const TDpiFunctionsScope scope(TDpiFunctions{});
    TApplication app;
    app.Initialize();
    TScaledForm* form = nullptr;
    app.CreateForm(form);
    const HDC screen = GetDC(nullptr);
    const int systemDpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    ASSERT_EQ(systemDpi, BaseDpi); // the headless prefix's
    ExpectLaidOutAt(*form, BaseDpi, 13);
    EXPECT_EQ(Text(RectInParent(form->ButtonB->Handle())), L"110,7,209,28");
    app.ProcessMessages();
}

TEST(DpiLayout, AChangedDpiMovesTheFormToTheSuggestedRectangleAndLaysItOutAgain) {
    TApplication app;
    app.Initialize();
    TScaledForm* form = nullptr;
    app.CreateForm(form);
    form->Show();
    app.ProcessMessages();
    RECT before;
    GetWindowRect(form->Handle(), &before);

    for (const TScalingCase& c : Scalings) {
        // Windows suggests a frame for the scaled client area, on the other monitor.
        RECT suggested{40, 30, 40 + ScaleEdge(337, c.dpi), 30 + ScaleEdge(151, c.dpi)};
        AdjustWindowRectEx(&suggested,
                           static_cast<DWORD>(GetWindowLongPtrW(form->Handle(), GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongPtrW(form->Handle(), GWL_EXSTYLE)));
        SendMessageW(form->Handle(), 0x02E0 /* WM_DPICHANGED */, MAKEWPARAM(c.dpi, c.dpi),
                     reinterpret_cast<LPARAM>(&suggested));
        RECT frame;
        GetWindowRect(form->Handle(), &frame);
        EXPECT_EQ(Text(frame), Text(suggested));
        ExpectLaidOutAt(*form, c.dpi, c.itemHeight);
    }
    // Back on a monitor at 96 DPI, every pixel is where it was.
    SendMessageW(form->Handle(), 0x02E0, MAKEWPARAM(BaseDpi, BaseDpi),
                 reinterpret_cast<LPARAM>(&before));
    RECT frame;
    GetWindowRect(form->Handle(), &frame);
    EXPECT_EQ(Text(frame), Text(before));
    ExpectLaidOutAt(*form, BaseDpi, 13);
}

namespace {
// Taller than any screen the tests run on, and narrower.
const TFormLayout TallLayout{.ClassName = L"TTallForm", .ClientWidth = 300, .ClientHeight = 4000};
class TTallForm : public TForm {
public:
    TTallForm() : TForm(TallLayout) {}
};
} // namespace

TEST(DpiLayout, AFormTallerThanTheWorkAreaOpensWithItsCaptionInsideIt) {
    TApplication app;
    app.Initialize();
    TTallForm* form = nullptr;
    app.CreateForm(form);
    form->Show();
    app.ProcessMessages();
    RECT work, frame;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(form->Handle(), &frame);
    EXPECT_EQ(frame.top, work.top);
    // Still centred from side to side, where it fits.
    EXPECT_NEAR(frame.left + frame.right, work.left + work.right, 1);
}
