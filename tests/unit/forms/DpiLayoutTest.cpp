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
    explicit TScaledForm(const TFormLayout& layout = ScaledLayout) : TForm(layout) {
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

constexpr UINT WmDpiChanged = 0x02E0;
constexpr UINT WmGetDpiScaledSize = 0x02E4;

// The frame Windows 10 1703 and later suggests on a monitor at another DPI: the size the
// form answers it, with its corner at `at`.
RECT Suggested(HWND form, int dpi, POINT at) {
    SIZE size{};
    EXPECT_TRUE(SendMessageW(form, WmGetDpiScaledSize, static_cast<WPARAM>(dpi),
                             reinterpret_cast<LPARAM>(&size)))
        << dpi;
    return {at.x, at.y, at.x + size.cx, at.y + size.cy};
}

void SendDpiChanged(HWND form, int dpi, const RECT* suggested) {
    SendMessageW(form, WmDpiChanged, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(suggested));
}

// Wine draws a window's frame at the system's DPI whatever the window's: without the DPI's
// frame function, the form reckons with that frame too.
TDpiFunctions FrameAsDrawn() {
    TDpiFunctions functions = SystemDpiFunctions();
    functions.AdjustWindowRectExForDpi = nullptr;
    return functions;
}

RECT FrameOf(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    return r;
}

RECT WorkArea() {
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}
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
    const TDpiFunctionsScope scope(FrameAsDrawn());
    TApplication app;
    app.Initialize();
    TScaledForm* form = nullptr;
    app.CreateForm(form);
    form->Show();
    app.ProcessMessages();
    RECT before;
    GetWindowRect(form->Handle(), &before);

    for (const TScalingCase& c : Scalings) {
        // Windows suggests the size the form answered for the DPI, on the other monitor: the
        // form takes it only when it is the layout's own, exactly.
        const RECT suggested = Suggested(form->Handle(), c.dpi, {40, 30});
        SendDpiChanged(form->Handle(), c.dpi, &suggested);
        EXPECT_EQ(Text(FrameOf(form->Handle())), Text(suggested));
        ExpectLaidOutAt(*form, c.dpi, c.itemHeight);
    }
    // Back on a monitor at 96 DPI, every pixel is where it was.
    EXPECT_EQ(Text(Suggested(form->Handle(), BaseDpi, {before.left, before.top})), Text(before));
    SendDpiChanged(form->Handle(), BaseDpi, &before);
    EXPECT_EQ(Text(FrameOf(form->Handle())), Text(before));
    ExpectLaidOutAt(*form, BaseDpi, 13);
}

TEST(DpiLayout, ADpiNoDisplayHasIsIgnoredAndARectangleThatIsNoPlaceIsReplaced) {
    const TDpiFunctionsScope scope(FrameAsDrawn());
    TApplication app;
    app.Initialize();
    TScaledForm* form = nullptr;
    app.CreateForm(form);
    for (int i = 0; i < 30; ++i)
        form->List->Add(L"市町村" + std::to_wstring(i));
    form->Show();
    app.ProcessMessages();
    const HWND hwnd = form->Handle();
    // In the work area's bottom right corner, moved there as a user would: grown around its
    // centre, the form would reach past the work area.
    const RECT work = WorkArea(), shown = FrameOf(hwnd);
    SetWindowPos(hwnd, nullptr, work.right - (shown.right - shown.left),
                 work.bottom - (shown.bottom - shown.top), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    const RECT before = FrameOf(hwnd);

    // Each is followed by the message that brings the form back to 96 DPI where it was.
    const RECT empty{500, 400, 500, 400}, inverted{600, 500, 100, 100},
        nowhere{-30000, -30000, -29000, -29500};
    struct {
        const char* what;
        int dpi;
        const RECT* suggested;
    } const cases[] = {
        {"DPI 0", 0, &before},
        {"DPI 47", 47, &before},
        {"DPI 961", 961, &before},
        {"DPI 65535", 0xFFFF, &before},
        {"an empty rectangle", 192, &empty},
        {"an inverted rectangle", 144, &inverted},
        {"a rectangle on no monitor", 192, &nowhere},
        {"no rectangle", 120, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SendDpiChanged(hwnd, c.dpi, c.suggested);
        const RECT frame = FrameOf(hwnd);
        if (c.suggested == &before) {
            EXPECT_EQ(Text(frame), Text(before)); // nothing happened
            EXPECT_EQ(form->FormDpi(), BaseDpi);
            SIZE size{123, 45};
            EXPECT_FALSE(SendMessageW(hwnd, WmGetDpiScaledSize, static_cast<WPARAM>(c.dpi),
                                      reinterpret_cast<LPARAM>(&size)));
            EXPECT_EQ(size.cx, 123);
        } else {
            // The form's own size at the DPI, around where its centre was, but inside the
            // work area.
            ExpectLaidOutAt(*form, c.dpi, ScaleItemHeight(13, 104, c.dpi));
            const RECT scaled = Suggested(hwnd, c.dpi, {frame.left, frame.top});
            EXPECT_EQ(Text(frame), Text(scaled));
            EXPECT_TRUE(Inside(frame, work)) << Text(frame) << " in " << Text(work);
            EXPECT_TRUE(frame.right == work.right && frame.bottom == work.bottom)
                << Text(frame) << ": not around the centre of " << Text(before);
        }
        SendDpiChanged(hwnd, BaseDpi, &before);
        EXPECT_EQ(Text(FrameOf(hwnd)), Text(before));
        ExpectLaidOutAt(*form, BaseDpi, 13);
    }
    // Kept from spilling over only: in the middle of the work area, a bad rectangle leaves the
    // centre where it was.
    SetWindowPos(hwnd, nullptr, (work.left + work.right) / 2 - 100,
                 (work.top + work.bottom) / 2 - 60, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    const RECT middle = FrameOf(hwnd);
    SendDpiChanged(hwnd, 144, &empty);
    const RECT grown = FrameOf(hwnd);
    EXPECT_NEAR(grown.left + grown.right, middle.left + middle.right, 1);
    EXPECT_NEAR(grown.top + grown.bottom, middle.top + middle.bottom, 1);
    app.ProcessMessages();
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

namespace {
// Fits the tests' screen at 96 DPI, not at 192.
const TFormLayout HighLayout{.ClassName = L"THighForm",
                             .ClientWidth = 320,
                             .ClientHeight = 500,
                             .Font = Gothic,
                             .Controls = ScaledRows};
class THighForm : public TScaledForm {
public:
    THighForm() : TScaledForm(HighLayout) {}
};

// The form is laid out at the largest DPI up to the monitor's at which its whole window
// fits the work area, frame included, in that DPI's font.
void ExpectFitted(const THighForm& form, int monitorDpi) {
    const RECT work = WorkArea(), frame = FrameOf(form.Handle());
    RECT client;
    GetClientRect(form.Handle(), &client);
    const int dpi = form.FormDpi();
    SCOPED_TRACE(testing::Message() << "laid out at " << dpi << " in " << Text(work));
    EXPECT_TRUE(Inside(frame, work)) << Text(frame);
    EXPECT_EQ(client.right, ScaleEdge(320, dpi));
    EXPECT_EQ(client.bottom, ScaleEdge(500, dpi));
    const int frameHeight = (frame.bottom - frame.top) - client.bottom;
    EXPECT_GT(ScaleEdge(500, dpi + 1) + frameHeight, work.bottom - work.top);
    EXPECT_LT(dpi, monitorDpi);
    EXPECT_GE(dpi, BaseDpi);
    LOGFONTW lf{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(form.ButtonA->Handle(), WM_GETFONT, 0, 0)),
               sizeof lf, &lf);
    EXPECT_EQ(lf.lfHeight, -ScaleEdge(12, dpi));
    EXPECT_EQ(RectInParent(form.ButtonA->Handle()).right, ScaleEdge(110, dpi));
}
} // namespace

TEST(DpiLayout, AFormThatWouldOutgrowItsWorkAreaIsLaidOutAtTheLargestScaleThatFits) {
    TDpiFunctions functions = FrameAsDrawn();
    functions.GetDpiForWindow = &ReportedDpi;
    const TDpiFunctionsScope scope(functions);
    reportedDpi = 192;
    TApplication app;
    app.Initialize();
    THighForm* form = nullptr;
    app.CreateForm(form);
    form->Show();
    app.ProcessMessages();
    ExpectFitted(*form, 192);

    // Moved to a monitor at 96 DPI and back: the same, the second time from Windows'
    // suggestion of the layout's size at 192 DPI, taller than the work area.
    const RECT fitted = FrameOf(form->Handle());
    const RECT at96 = Suggested(form->Handle(), BaseDpi, {10, 10});
    SendDpiChanged(form->Handle(), BaseDpi, &at96);
    EXPECT_EQ(Text(FrameOf(form->Handle())), Text(at96));
    EXPECT_EQ(form->FormDpi(), BaseDpi);
    const RECT suggested = Suggested(form->Handle(), 192, {fitted.left, fitted.top});
    EXPECT_GT(suggested.bottom - suggested.top, fitted.bottom - fitted.top);
    SendDpiChanged(form->Handle(), 192, &suggested);
    ExpectFitted(*form, 192);
    EXPECT_EQ(Text(FrameOf(form->Handle())), Text(fitted));
    app.ProcessMessages();
}
