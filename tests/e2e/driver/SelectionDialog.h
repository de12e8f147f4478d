#pragma once
// The selection dialog of a running program, opened with the run button and worked with
// real mouse clicks and keys.
#include <windows.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/e2e/driver/Accessibility.h"
#include "tests/e2e/driver/MessageWindows.h"
#include "tests/e2e/driver/Program.h"
#include "tests/support/Input.h"

namespace e2e {
constexpr wchar_t DialogCaption[] = L"Oskavel Brisantaシステム - 市町村の設定";
constexpr wchar_t RunButton[] = L"Brisantaファイルの作成";

// The dialog of a running program, opened with the run button.
class Dialog {
public:
    // Unless the catalogue is expected to fail, waits until the activation has filled the list.
    explicit Dialog(RunningProgram& program, bool loads = true) {
        PostMessageW(program.Control(L"Button", RunButton), BM_CLICK, 0, 0);
        hwnd_ = WaitForOther(program, DialogCaption);
        if (!hwnd_) throw std::runtime_error("the selection dialog did not appear");
        if (loads && !WaitUntil([&] { return ItemCount() > 0; }))
            throw std::runtime_error("the selection dialog's list stayed empty");
    }

    HWND Handle() const { return hwnd_; }
    bool Open() const { return IsWindowVisible(hwnd_); }
    [[nodiscard]] bool WaitClosed() const {
        return WaitUntil([&] { return !Open(); });
    }
    HWND Control(const wchar_t* className, const wchar_t* caption) const {
        std::vector<HWND> found = Controls(className, caption);
        if (found.size() != 1) throw std::runtime_error("dialog control not found exactly once");
        return found.front();
    }
    std::vector<HWND> Controls(const wchar_t* className, const wchar_t* caption) const {
        return ChildrenOf(hwnd_, className, caption);
    }
    HWND List() const { return Control(L"ListBox", nullptr); }
    int ItemCount() const { return static_cast<int>(SendMessageW(List(), LB_GETCOUNT, 0, 0)); }
    std::wstring Item(int index) const {
        wchar_t text[128] = L"";
        SendMessageW(List(), LB_GETTEXT, index, reinterpret_cast<LPARAM>(text));
        return text;
    }
    int Highlighted() const { return static_cast<int>(SendMessageW(List(), LB_GETCURSEL, 0, 0)); }
    // Whether an item's check box is ticked, as a screen reader reads it.
    bool Ticked(int index) const {
        const long state = AccessibleReader(List()).State(index + 1);
        return state != -1 && (state & STATE_SYSTEM_CHECKED) != 0;
    }
    // The memo is the edit field with a vertical scroll bar.
    HWND Memo() const {
        for (HWND edit : Controls(L"Edit", nullptr))
            if (GetWindowLongPtrW(edit, GWL_STYLE) & WS_VSCROLL) return edit;
        throw std::runtime_error("no memo");
    }
    // The single-line field that its label names 地域名称, as a screen reader finds it.
    HWND NameField() const {
        for (HWND edit : Controls(L"Edit", nullptr))
            if (!(GetWindowLongPtrW(edit, GWL_STYLE) & ES_MULTILINE) &&
                AccessibleReader(edit).Name() == L"地域名称")
                return edit;
        throw std::runtime_error("no name field");
    }
    HWND Calculate() const { return Control(L"Button", L"計算"); }
    // The window with the keyboard focus in the dialog's thread.
    HWND Focus() const { return FocusInThreadOf(hwnd_); }

    // Real clicks and keys; each true once the dialog has handled it. What it brings about
    // (a tick, a text, the focus, a window) the caller waits for.
    [[nodiscard]] bool Click(HWND window, int x, int y) const { return ClickAt(window, x, y); }
    [[nodiscard]] bool ClickMiddle(HWND window) const { return ::ClickMiddle(window); }
    // A click on an item, inside its check box or on its name.
    // A click on an item's check box or name, as shown: an item outside the list's client
    // area cannot be clicked, and a click that did not highlight the item (and on the check
    // box, turn its tick over) did not land.
    [[nodiscard]] bool ClickItem(int index, bool onCheckBox) const {
        RECT r{}, client{};
        SendMessageW(List(), LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
        GetClientRect(List(), &client);
        const POINT at{onCheckBox ? r.left + 6 : r.left + 40, (r.top + r.bottom) / 2};
        if (!PtInRect(&client, at) || r.bottom > client.bottom) return false;
        const bool ticked = Ticked(index);
        return Click(List(), at.x, at.y) && WaitUntil([&] {
                   return Highlighted() == index && (!onCheckBox || Ticked(index) != ticked);
               });
    }
    [[nodiscard]] bool Key(WORD key) const { return PressKey(hwnd_, key); }
    [[nodiscard]] bool ShiftKey(WORD key) const { return PressShiftKey(hwnd_, key); }
    [[nodiscard]] bool Type(const std::wstring& text) const { return TypeText(hwnd_, text); }
    // Clicks into the name field and, once it has the focus, types the region's name; true
    // once the field holds it.
    [[nodiscard]] bool NameRegion(const std::wstring& region) const {
        const HWND name = NameField();
        return ClickMiddle(name) && WaitUntil([&] { return Focus() == name; }) && Type(region) &&
               WaitUntil([&] { return WindowText(name) == region; });
    }
    std::wstring MemoText() const { return WindowText(Memo()); }

private:
    HWND hwnd_ = nullptr;
};

} // namespace e2e
