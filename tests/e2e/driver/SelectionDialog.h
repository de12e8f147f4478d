#pragma once
// The selection dialog of a running program, opened with the run button and worked with
// real mouse clicks and keys.
#include <windows.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Program.h"

namespace e2e {
constexpr wchar_t DialogCaption[] = L"Oskavel Brisantaシステム - 市町村の設定";
constexpr wchar_t RunButton[] = L"Brisantaファイルの作成";

// The dialog of a running program, opened with the run button.
class Dialog {
public:
    // Unless the catalogue is expected to fail, waits until the activation has filled the list.
    explicit Dialog(RunningProgram& program, bool loads = true) {
        PostMessageW(program.Control(L"Button", RunButton), BM_CLICK, 0, 0);
        RunningProgram::WaitFor([&] {
            for (HWND w : program.OtherWindows())
                if (WindowText(w) == DialogCaption) hwnd_ = w;
            return hwnd_ != nullptr;
        });
        if (!hwnd_) throw std::runtime_error("the selection dialog did not appear");
        if (loads) RunningProgram::WaitFor([&] { return ItemCount() > 0; });
    }

    HWND Handle() const { return hwnd_; }
    bool Open() const { return IsWindowVisible(hwnd_); }
    HWND Control(const wchar_t* className, const wchar_t* caption) const {
        std::vector<HWND> found = Controls(className, caption);
        if (found.size() != 1) throw std::runtime_error("dialog control not found exactly once");
        return found.front();
    }
    std::vector<HWND> Controls(const wchar_t* className, const wchar_t* caption) const {
        struct Search {
            const wchar_t* className;
            const wchar_t* caption;
            std::vector<HWND> found;
        } search{className, caption, {}};
        EnumChildWindows(
            hwnd_,
            [](HWND hwnd, LPARAM param) -> BOOL {
                auto* s = reinterpret_cast<Search*>(param);
                if (ClassOf(hwnd) == s->className &&
                    (!s->caption || WindowText(hwnd) == s->caption))
                    s->found.push_back(hwnd);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found;
    }
    HWND List() const { return Control(L"ListBox", nullptr); }
    int ItemCount() const { return static_cast<int>(SendMessageW(List(), LB_GETCOUNT, 0, 0)); }
    std::wstring Item(int index) const {
        wchar_t text[128] = L"";
        SendMessageW(List(), LB_GETTEXT, index, reinterpret_cast<LPARAM>(text));
        return text;
    }
    int Highlighted() const { return static_cast<int>(SendMessageW(List(), LB_GETCURSEL, 0, 0)); }
    // The memo is the edit field with a vertical scroll bar.
    HWND Memo() const {
        for (HWND edit : Controls(L"Edit", nullptr))
            if (GetWindowLongPtrW(edit, GWL_STYLE) & WS_VSCROLL) return edit;
        throw std::runtime_error("no memo");
    }
    HWND NameField() const {
        for (HWND edit : Controls(L"Edit", nullptr))
            if (RectIn(edit, hwnd_).left == 90) return edit;
        throw std::runtime_error("no name field");
    }
    HWND Calculate() const { return Control(L"Button", L"計算"); }

    // A real click of the left button at a point of a window's client area.
    void Click(HWND window, int x, int y) const {
        POINT at{x, y};
        ClientToScreen(window, &at);
        INPUT move{};
        move.type = INPUT_MOUSE;
        move.mi.dx = at.x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
        move.mi.dy = at.y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
        move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        SendInput(1, &move, sizeof(INPUT));
        Sleep(100); // the pointer has arrived before the button goes down
        INPUT press[2]{};
        press[0].type = press[1].type = INPUT_MOUSE;
        press[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        press[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        SendInput(2, press, sizeof(INPUT));
        Settle();
    }
    void ClickMiddle(HWND window) const {
        RECT r;
        GetClientRect(window, &r);
        Click(window, r.right / 2, r.bottom / 2);
    }
    // A click on an item, inside its check box or on its name.
    void ClickItem(int index, bool onCheckBox) const {
        RECT r{};
        SendMessageW(List(), LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
        Click(List(), onCheckBox ? r.left + 6 : r.left + 40, (r.top + r.bottom) / 2);
    }
    void Key(WORD key) const {
        INPUT input[2]{};
        input[0].type = input[1].type = INPUT_KEYBOARD;
        input[0].ki.wVk = input[1].ki.wVk = key;
        input[1].ki.dwFlags = KEYEVENTF_KEYUP;
        SendInput(2, input, sizeof(INPUT));
        Settle();
    }
    void Type(const std::wstring& text) const {
        for (wchar_t ch : text) {
            INPUT input[2]{};
            input[0].type = input[1].type = INPUT_KEYBOARD;
            input[0].ki.wScan = input[1].ki.wScan = ch;
            input[0].ki.dwFlags = KEYEVENTF_UNICODE;
            input[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
            SendInput(2, input, sizeof(INPUT));
        }
        Settle();
    }
    std::wstring MemoText() const { return WindowText(Memo()); }

private:
    // Waits until the program has handled the input.
    void Settle() const {
        Sleep(150);
        DWORD_PTR ignored;
        SendMessageTimeoutW(hwnd_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored);
    }

    HWND hwnd_ = nullptr;
};

} // namespace e2e
