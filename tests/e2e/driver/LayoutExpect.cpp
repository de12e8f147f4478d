#include "LayoutExpect.h"

#include <algorithm>
#include <cwchar>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace e2e {
namespace {
// The window class that a kind of control creates; nullptr for components without one.
const wchar_t* WindowClassOf(const wchar_t* kind) {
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
} // namespace

void ExpectLaidOut(const TFormLayout& layout, HWND form,
                   const std::set<std::wstring>& changedAtRunTime) {
    RECT client;
    GetClientRect(form, &client);
    EXPECT_EQ(client.right, layout.ClientWidth);
    EXPECT_EQ(client.bottom, layout.ClientHeight);

    // Where the table puts each row, in the form's client area.
    std::map<std::wstring, POINT> origins;
    std::map<Key, std::vector<Rect>> expected;
    std::map<Key, std::wstring> names;
    for (const TLayoutRow& row : layout.Controls) {
        const POINT parent = row.Parent ? origins.at(row.Parent) : POINT{0, 0};
        const POINT origin{parent.x + row.Left, parent.y + row.Top};
        origins[row.Name] = origin;
        const wchar_t* windowClass = WindowClassOf(row.Kind);
        if (!windowClass || changedAtRunTime.count(row.Name)) continue;
        const Key key{windowClass, TextOf(row)};
        expected[key].push_back({origin.x, origin.y, origin.x + row.Width, origin.y + row.Height});
        names[key] += (names[key].empty() ? L"" : L", ") + std::wstring(row.Name);
    }

    std::map<Key, std::vector<Rect>> found;
    for (HWND hwnd : Descendants(form)) {
        const Key key{ClassOf(hwnd), WindowText(hwnd)};
        if (expected.count(key)) found[key].push_back(Tuple(RectIn(hwnd, form)));
    }
    for (auto& [key, rects] : expected) {
        std::vector<Rect>& actual = found[key];
        std::sort(rects.begin(), rects.end());
        std::sort(actual.begin(), actual.end());
        EXPECT_EQ(actual, rects) << "laid out wrongly or missing: "
                                 << testing::PrintToString(names[key]);
    }
}
} // namespace e2e
