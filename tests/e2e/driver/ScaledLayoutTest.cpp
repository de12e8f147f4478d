// Every text of the two windows fits the control that shows it, measured in the control's
// font as the system gives it at the display's DPI: the labels (wrapped as the program
// wraps them), the buttons, the radio buttons, the step lines and the check list's items.
// The end-to-end suite runs these at 96 DPI, and at 120, 144 and 192 in prefixes of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "forms/graphics/DpiScale.h"
#include "forms/graphics/WordWrap.h"
#include "resources/CityFormLayout.h"
#include "resources/Form1Layout.h"
#include "tests/e2e/driver/LayoutExpect.h"
#include "tests/e2e/driver/Program.h"
#include "tests/e2e/driver/SelectionDialog.h"

using namespace e2e;

namespace {
using Font = std::unique_ptr<std::remove_pointer_t<HFONT>, decltype(&DeleteObject)>;

// A row's font: its own, or its parent's up to the form's.
const TFontSpec& FontOf(const TFormLayout& layout, const TLayoutRow* row) {
    while (row) {
        if (row->Font) return *row->Font;
        const TLayoutRow* parent = nullptr;
        for (const TLayoutRow& r : layout.Controls)
            if (row->Parent && std::wstring(r.Name) == row->Parent) parent = &r;
        row = parent;
    }
    return layout.Font;
}

const TLayoutRow& RowNamed(const TFormLayout& layout, const wchar_t* name) {
    for (const TLayoutRow& row : layout.Controls)
        if (std::wstring(row.Name) == name) return row;
    throw std::runtime_error("no such row");
}

// Text measured in a font at the display's DPI, as the program makes it.
class Measure {
public:
    Measure(const TFontSpec& spec, int dpi) : font_(nullptr, &DeleteObject) {
        LOGFONTW lf{};
        lf.lfHeight = -ScaleEdge(spec.Height, dpi);
        lf.lfWeight = spec.Bold ? FW_BOLD : FW_NORMAL;
        lf.lfCharSet = spec.Charset;
        std::wstring(spec.Name).copy(lf.lfFaceName, LF_FACESIZE - 1);
        font_.reset(CreateFontIndirectW(&lf));
        dc_ = GetDC(nullptr);
        old_ = SelectObject(dc_, font_.get());
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc_, &metrics);
        lineHeight_ = metrics.tmHeight;
        characterHeight_ = metrics.tmHeight - metrics.tmInternalLeading;
    }
    ~Measure() {
        SelectObject(dc_, old_);
        ReleaseDC(nullptr, dc_);
    }
    Measure(const Measure&) = delete;
    Measure& operator=(const Measure&) = delete;
    int Width(std::wstring_view text) const {
        SIZE size{};
        GetTextExtentPoint32W(dc_, text.data(), static_cast<int>(text.size()), &size);
        return size.cx;
    }
    // A line drawn from the top needs the whole line; one centred in its control only the
    // characters' height, as the internal leading above them may be cut.
    int LineHeight() const { return lineHeight_; }
    int CharacterHeight() const { return characterHeight_; }

private:
    Font font_;
    HDC dc_ = nullptr;
    HGDIOBJ old_ = nullptr;
    int lineHeight_ = 0;
    int characterHeight_ = 0;
};

// The names of the controls whose text does not fit, with what it needs and what it has.
std::wstring Cut(const TFormLayout& layout, HWND form) {
    const int dpi = LaidOutDpi(layout, form);
    std::map<std::wstring, const TLayoutRow*> rows; // by caption
    for (const TLayoutRow& row : layout.Controls)
        if (row.Caption) rows[row.Caption] = &row;
    // A control without a row of its own caption (a radio group's button, a button the
    // program names at run time) has its group's font.
    auto rowOf = [&](HWND hwnd) -> const TLayoutRow* {
        for (; hwnd && hwnd != form; hwnd = GetParent(hwnd))
            if (const auto found = rows.find(WindowText(hwnd)); found != rows.end())
                return found->second;
        return nullptr;
    };
    std::wstring cut;
    auto check = [&](const std::wstring& what, int needWidth, int haveWidth, int needHeight,
                     int haveHeight) {
        if (needWidth > haveWidth || needHeight > haveHeight)
            cut += what + L": " + std::to_wstring(needWidth) + L"x" + std::to_wstring(needHeight) +
                   L" in " + std::to_wstring(haveWidth) + L"x" + std::to_wstring(haveHeight) +
                   L"\n";
    };
    for (HWND hwnd : Descendants(form)) {
        if (!IsWindowVisible(hwnd)) continue;
        const std::wstring windowClass = ClassOf(hwnd), text = WindowText(hwnd);
        const TLayoutRow* row = rowOf(hwnd);
        const Measure measure(FontOf(layout, row), dpi);
        RECT client;
        GetClientRect(hwnd, &client);
        const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
        if (windowClass == L"ListBox") {
            RECT item{};
            SendMessageW(hwnd, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
            const int count = static_cast<int>(SendMessageW(hwnd, LB_GETCOUNT, 0, 0));
            for (int i = 0; i < count; ++i) {
                wchar_t name[256] = L"";
                SendMessageW(hwnd, LB_GETTEXT, i, reinterpret_cast<LPARAM>(name));
                // The check-box cell and the gap before the name.
                check(name, ScaleEdge(18, dpi) + measure.Width(name), item.right - item.left,
                      measure.CharacterHeight(), item.bottom - item.top);
            }
            continue;
        }
        if (text.empty()) continue;
        if (windowClass == L"TLabel") {
            const auto lines =
                row && row->WordWrap
                    ? WrapText(text, client.right,
                               [&](std::wstring_view piece) { return measure.Width(piece); })
                    : std::vector<std::wstring>{text};
            int widest = 0;
            for (const auto& line : lines)
                widest = std::max(widest, measure.Width(line));
            check(text, widest, client.right, static_cast<int>(lines.size()) * measure.LineHeight(),
                  client.bottom);
        } else if (windowClass == L"Button") {
            const LONG_PTR type = style & BS_TYPEMASK;
            // A radio button's circle and gap; a push button's frame; a glyph button's
            // picture beside its caption.
            const int extra = type == BS_AUTORADIOBUTTON || type == BS_RADIOBUTTON
                                  ? GetSystemMetrics(SM_CXMENUCHECK) + ScaleEdge(4, dpi)
                              : type == BS_OWNERDRAW ? ScaleEdge(16 + 4 + 4, dpi)
                                                     : 2 * ScaleEdge(3, dpi);
            check(text, measure.Width(text) + extra, client.right, measure.CharacterHeight(),
                  client.bottom);
        } else if (windowClass == L"Edit" && !(style & (ES_MULTILINE | WS_VSCROLL))) {
            check(text, measure.Width(text), client.right, measure.CharacterHeight(),
                  client.bottom);
        }
    }
    return cut;
}
} // namespace

TEST(ScaledLayout, EveryTextOfBothWindowsFitsItsControl) {
    // At 96 DPI the windows keep the sizes they were designed with, pixel for pixel, and in
    // the fonts Wine gives two labels are a little too low for their text: the notice's
    // third line and the name field's label lose their bottom rows. Scaled, every label
    // grows where its text needs it.
    const bool designed = ScreenDpi() == BaseDpi;
    const std::wstring notice =
        std::wstring(RowNamed(Form1Layout, L"Label3").Caption) + L": 333x39 in 338x36\n";
    const std::wstring nameLabel = L"地域名称: 52x14 in 52x13\n";

    StagedFolder folder;
    RunningProgram program(folder, folder.Elsewhere());
    EXPECT_EQ(Cut(Form1Layout, program.MainWindow()), designed ? notice : L"")
        << "at " << ScreenDpi() << " DPI";
    Dialog dialog(program);
    // At 200 % the dialog is nearly as tall as the screen: wholly inside the work area.
    RECT work, frame;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(dialog.Handle(), &frame);
    EXPECT_TRUE(frame.left >= work.left && frame.top >= work.top && frame.right <= work.right &&
                frame.bottom <= work.bottom);
    EXPECT_EQ(Cut(CityFormLayout, dialog.Handle()), designed ? nameLabel : L"")
        << "at " << ScreenDpi() << " DPI";
    // Another region's prefectures, on the buttons the program names.
    const HWND region = dialog.Control(L"Button", L"中部・北陸");
    ASSERT_TRUE(dialog.ClickMiddle(region));
    ASSERT_TRUE(WaitUntil([&] { return SendMessageW(region, BM_GETCHECK, 0, 0) == BST_CHECKED; }));
    EXPECT_EQ(Cut(CityFormLayout, dialog.Handle()), designed ? nameLabel : L"")
        << "at " << ScreenDpi() << " DPI";
}

TEST(ScaledLayout, BothWindowsAreInsideTheWorkAreaAtTheLargestScaleThatFits) {
    // On a screen whose work area is lower than the selection dialog at the display's DPI
    // (200 % on 1920 × 1080, 150 % on 1366 × 768, below a taskbar), it is laid out at less;
    // elsewhere both windows are at the display's DPI.
    StagedFolder folder;
    RunningProgram program(folder, folder.Elsewhere());
    Dialog dialog(program);
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    std::set<std::wstring> prefectureButtons;
    for (int n = 1; n <= 11; ++n)
        prefectureButtons.insert(L"RadioButton" + std::to_wstring(n));
    const struct {
        const TFormLayout& layout;
        HWND window;
        std::set<std::wstring> changedAtRunTime;
    } windows[] = {{Form1Layout, program.MainWindow(), {L"Memo1"}}, // hidden until a run
                   {CityFormLayout, dialog.Handle(), prefectureButtons}};
    for (const auto& w : windows) {
        SCOPED_TRACE(testing::Message() << w.layout.ClassName << " at " << ScreenDpi() << " DPI");
        RECT frame, client;
        GetWindowRect(w.window, &frame);
        GetClientRect(w.window, &client);
        EXPECT_TRUE(frame.left >= work.left && frame.top >= work.top && frame.right <= work.right &&
                    frame.bottom <= work.bottom)
            << frame.left << "," << frame.top << "," << frame.right << "," << frame.bottom << " in "
            << work.right << "x" << work.bottom;
        const int dpi = LaidOutDpi(w.layout, w.window);
        ASSERT_GE(dpi, BaseDpi) << "laid out at no scale: " << client.right << "x" << client.bottom;
        if (dpi < ScreenDpi()) {
            // One DPI more and the window, frame and all, would not fit.
            const long frameWidth = (frame.right - frame.left) - client.right;
            const long frameHeight = (frame.bottom - frame.top) - client.bottom;
            EXPECT_TRUE(
                ScaleEdge(w.layout.ClientWidth, dpi + 1) + frameWidth > work.right - work.left ||
                ScaleEdge(w.layout.ClientHeight, dpi + 1) + frameHeight > work.bottom - work.top)
                << "laid out at " << dpi << " DPI, though more fits";
        }
        ExpectLaidOut(w.layout, w.window, w.changedAtRunTime, dpi);
        // At 96 DPI two labels are known to be a little low in Wine's fonts (checked above).
        if (dpi != BaseDpi) {
            EXPECT_EQ(Cut(w.layout, w.window), L"") << "laid out at " << dpi << " DPI";
        }
    }
}
