/*
 * Checks the placement of a form's windows against its layout table, matching by window class and
 * text since nothing else ties a row to a window. ExpectLaidOut walks the table to build the
 * expected rectangles, walks the live windows to collect the actual ones under the same keys, then
 * sorts and compares the two groups key by key. LaidOutDpi works the other way, deriving the DPI
 * from the size of the client area, and its result can be passed on as the `dpi` to check with.
 */
#include "tests/e2e/driver/LayoutExpect.h"

#include <algorithm>
#include <cwchar>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "forms/graphics/DpiScale.h"

namespace e2e {
namespace {
// The window class that a kind of control creates; nullptr for components without one.
const wchar_t* WindowClassOf(const wchar_t* kind) {
    // Several kinds share a class, so a TEdit and a TMemo with equal text fall under one key. A
    // kind not listed here gets nullptr too, and ExpectLaidOut then leaves its row unchecked.
    static const std::pair<const wchar_t*, const wchar_t*> classes[] = {
        {L"TButton", L"Button"}, {L"TBitBtn", L"Button"},      {L"TRadioButton", L"Button"},
        {L"TEdit", L"Edit"},     {L"TMemo", L"Edit"},          {L"TCheckListBox", L"ListBox"},
        {L"TLabel", L"TLabel"},  {L"TGroupBox", L"TGroupBox"}, {L"TRadioGroup", L"TGroupBox"},
        {L"TPanel", L"TPanel"},  {L"TImage", L"TImage"},
    };
    for (const auto& [k, windowClass] : classes)
        if (std::wcscmp(k, kind) == 0) return windowClass;
    return nullptr;
}

// The text the row's window should show. Only a TMemo with lines uses them: lines "a" and "b" give
// "a\r\nb", with no break after the last. An empty memo falls back to its caption, and a null
// caption counts as empty text.
std::wstring TextOf(const TLayoutRow& row) {
    if (row.Lines.empty() || std::wcscmp(row.Kind, L"TMemo") != 0)
        return row.Caption ? row.Caption : L"";
    std::wstring text = row.Lines.front();
    for (size_t i = 1; i < row.Lines.size(); ++i)
        text += L"\r\n" + std::wstring(row.Lines[i]);
    return text;
}

using Key = std::pair<std::wstring, std::wstring>; // window class, text
using Rect = std::tuple<long, long, long, long>;

Rect Tuple(const RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}

// Each edge at most `slack` pixels from where it should be; with `grows`, the right and
// bottom edges may lie further out.
bool Near(const Rect& a, const Rect& b, long slack, bool grows) {
    // Two comparisons instead of abs, both inclusive: with slack 1 and 100 expected, 99 to 101
    // pass.
    auto close = [slack](long x, long y) { return x - y <= slack && y - x <= slack; };
    // The order of arguments matters here: `a` is the actual rectangle and `b` the expected one,
    // so only growth is excused. With 100 expected, slack 1 and `grows`, 130 passes but 98 fails.
    auto closeOrOut = [&](long x, long y) { return close(x, y) || (grows && x > y); };
    return close(std::get<0>(a), std::get<0>(b)) && close(std::get<1>(a), std::get<1>(b)) &&
           closeOrOut(std::get<2>(a), std::get<2>(b)) && closeOrOut(std::get<3>(a), std::get<3>(b));
}
} // namespace

int ScreenDpi() {
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

// Tries each DPI from the display's downwards and takes the first whose scaled width and height
// both match exactly. Where rounding gives neighbouring DPIs the same size, the highest of them is
// returned.
int LaidOutDpi(const TFormLayout& layout, HWND form) {
    RECT client;
    GetClientRect(form, &client);
    for (int dpi = ScreenDpi(); dpi >= BaseDpi; --dpi)
        if (ScaleEdge(layout.ClientWidth, dpi) == client.right &&
            ScaleEdge(layout.ClientHeight, dpi) == client.bottom)
            return dpi;
    return 0;
}

void ExpectLaidOut(const TFormLayout& layout, HWND form,
                   const std::set<std::wstring>& changedAtRunTime, int dpi) {
    RECT client;
    GetClientRect(form, &client);
    EXPECT_EQ(client.right, ScaleEdge(layout.ClientWidth, dpi));
    EXPECT_EQ(client.bottom, ScaleEdge(layout.ClientHeight, dpi));

    // Where the table puts each row, in the form's client area: its edges scaled within its
    // parent, whose own edges are scaled within its parent.
    std::map<std::wstring, POINT> origins;
    std::map<Key, std::vector<Rect>> expected;
    std::map<Key, std::wstring> names;
    for (const TLayoutRow& row : layout.Controls) {
        // A parent's row must come before its children's: `at` throws when the parent has no
        // origin yet. A row without a parent starts from the client area's corner.
        const POINT parent = row.Parent ? origins.at(row.Parent) : POINT{0, 0};
        const TScaledBounds b = ScaleBounds(row.Left, row.Top, row.Width, row.Height, dpi);
        const POINT origin{parent.x + b.Left, parent.y + b.Top};
        // Stored before any row is skipped, because children of an unchecked or changed row still
        // need its origin. A parent at 10 with a child scaled to 5 puts the child at 15.
        origins[row.Name] = origin;
        const wchar_t* windowClass = WindowClassOf(row.Kind);
        if (!windowClass || changedAtRunTime.count(row.Name)) continue;
        const Key key{windowClass, TextOf(row)};
        expected[key].push_back({origin.x, origin.y, origin.x + b.Width, origin.y + b.Height});
        names[key] += (names[key].empty() ? L"" : L", ") + std::wstring(row.Name);
    }

    std::map<Key, std::vector<Rect>> found;
    for (HWND hwnd : Descendants(form)) {
        const Key key{ClassOf(hwnd), WindowText(hwnd)};
        // Windows whose key the table does not expect are ignored, but a surplus window under an
        // expected key is kept and makes the counts differ below.
        if (expected.count(key)) found[key].push_back(Tuple(RectIn(hwnd, form)));
    }
    // Exact at 96 DPI; scaled, within a pixel, and a label may have grown to hold its text.
    const long slack = dpi == BaseDpi ? 0 : 1;
    for (auto& [key, rects] : expected) {
        const bool grows = dpi != BaseDpi && key.first == L"TLabel";
        // For a key without any window this creates an empty list, so the size check fails and the
        // message names the missing controls.
        std::vector<Rect>& actual = found[key];
        // Windows are not enumerated in table order, so both lists are sorted by left, top, right,
        // bottom before being compared pair by pair.
        std::sort(rects.begin(), rects.end());
        std::sort(actual.begin(), actual.end());
        const bool same =
            actual.size() == rects.size() &&
            std::equal(actual.begin(), actual.end(), rects.begin(),
                       [&](const Rect& a, const Rect& b) { return Near(a, b, slack, grows); });
        EXPECT_TRUE(same) << "laid out wrongly or missing at " << dpi
                          << " DPI: " << testing::PrintToString(names[key]) << "\n  actual "
                          << testing::PrintToString(actual) << "\n  expected "
                          << testing::PrintToString(rects);
    }
}
} // namespace e2e
