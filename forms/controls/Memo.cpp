/*
 * A multi-line text box built on the system's EDIT window. Until that window exists the text lives
 * in lines_; HandleCreated hands it over, and from then on Text and Lines read the window, because
 * typing does not update lines_. SetLines writes to both places, and the list and the single text
 * are converted into each other at each CR LF.
 */
#include "forms/controls/Memo.h"

#include "forms/controls/TextAccessible.h"
#include "forms/core/Layout.h"

namespace {
// The separator goes between lines, not after the last: "a" and "b" give "a\r\nb", while "a" and
// an empty line give "a\r\n".
std::wstring Joined(const std::vector<std::wstring>& lines) {
    std::wstring text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) text += L"\r\n";
        text += lines[i];
    }
    return text;
}
} // namespace

void TMemo::ApplyLayout(const TLayoutRow& row) {
    TWinControl::ApplyLayout(row);
    lines_.assign(row.Lines.begin(), row.Lines.end());
    readOnly_ = row.ReadOnly;
    wordWrap_ = row.WordWrap;
    verticalScrollBar_ = row.ScrollBars == TScrollStyle::Vertical;
    border_ = !row.Borderless;
    wantTabs_ = row.WantTabs;
}

TWinControl::TCreateParams TMemo::CreateParams() const {
    DWORD style = WS_CHILD | WS_TABSTOP | WS_CLIPSIBLINGS | ES_MULTILINE | ES_AUTOVSCROLL;
    // A multi-line edit wraps at its width unless it may scroll sideways, so this style is what
    // turns wrapping off.
    if (!wordWrap_) style |= ES_AUTOHSCROLL;
    if (readOnly_) style |= ES_READONLY;
    if (verticalScrollBar_) style |= WS_VSCROLL;
    return {L"EDIT", style, border_ ? static_cast<DWORD>(WS_EX_CLIENTEDGE) : 0, true};
}

void TMemo::HandleCreated() {
    SetWindowTextW(Handle(), Joined(lines_).c_str());
}

void TMemo::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    if (Handle()) SendMessageW(Handle(), EM_SETREADONLY, readOnly, 0);
}

std::wstring TMemo::Text() const {
    return Handle() ? WindowText() : Joined(lines_);
}

std::vector<std::wstring> TMemo::Lines() const {
    const std::wstring text = Text();
    std::vector<std::wstring> lines;
    // Empty text is no lines at all, so a list of one empty line reads back as an empty list.
    if (text.empty()) return lines;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(L"\r\n", start);
        // For the last piece end is npos, and the huge count makes substr take the rest. Text
        // ending in CR LF yields a final empty line.
        lines.push_back(text.substr(start, end - start));
        if (end == std::wstring::npos) break;
        start = end + 2;
    }
    return lines;
}

void TMemo::SetLines(const std::vector<std::wstring>& lines) {
    lines_ = lines;
    if (!Handle()) return;
    const std::wstring text = Joined(lines_);
    // Compared before the window's text is replaced; afterwards the two would not differ.
    const bool changed = text != WindowText();
    SetWindowTextW(Handle(), text.c_str());
    // A screen reader reads the new list out.
    if (changed) NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, Handle(), OBJID_CLIENT, CHILDID_SELF);
}

void TMemo::Add(const std::wstring& line) {
    // Starts from the window's present text, so what the user has typed is kept.
    auto lines = Lines();
    lines.push_back(line);
    SetLines(lines);
}

LRESULT TMemo::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_GETDLGCODE) {
        LRESULT code = TWinControl::WndProc(msg, wParam, lParam);
        // The bit is forced either way, whatever the inherited answer holds.
        return wantTabs_ ? code | DLGC_WANTTAB : code & ~DLGC_WANTTAB;
    }
    return TWinControl::WndProc(msg, wParam, lParam);
}

TAccessible* TMemo::NewAccessible() {
    return new TTextAccessible(*this);
}
