/*
 * Finds and reads windows through the Win32 enumeration calls and waits on them by polling.
 * Descendants and TopLevelWindows first collect handles into a vector, then the callers filter
 * them by class, caption or a given predicate. WaitForWindow repeats such a search until it
 * succeeds, while Settled and InputHandled watch a window's thread instead. Handles are only
 * snapshots: a window may close between being found and being used.
 */
#include "tests/support/Windows.h"

#include "tests/support/Wait.h"

std::wstring WindowText(HWND hwnd) {
    // Stays empty if the window does not answer within two seconds; longer texts are cut to 511
    // characters.
    wchar_t text[512] = L"";
    SendMessageTimeoutW(hwnd, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                        2000, nullptr);
    return text;
}

std::wstring ClassOf(HWND hwnd) {
    wchar_t name[256] = L"";
    GetClassNameW(hwnd, name, 256);
    return name;
}

std::vector<HWND> Descendants(HWND window) {
    std::vector<HWND> found;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM param) -> BOOL {
            // A Win32 callback cannot capture, so the vector travels through the LPARAM.
            reinterpret_cast<std::vector<HWND>*>(param)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

std::vector<HWND> ChildrenOf(HWND window, const wchar_t* className, const wchar_t* caption) {
    std::vector<HWND> found;
    for (HWND child : Descendants(window))
        if (ClassOf(child) == className && (!caption || WindowText(child) == caption))
            found.push_back(child);
    return found;
}

HWND FirstChild(HWND window, const std::function<bool(HWND)>& pick) {
    for (HWND child : Descendants(window))
        if (pick(child)) return child;
    return nullptr;
}

std::vector<HWND> TopLevelWindows(DWORD processId, const std::function<bool(HWND)>& accept) {
    std::vector<HWND> all;
    EnumWindows(
        [](HWND hwnd, LPARAM param) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(param)->push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&all));
    std::vector<HWND> found;
    for (HWND hwnd : all) {
        DWORD pid = 0;
        GetWindowThreadProcessId(hwnd, &pid);
        if ((processId == 0 || pid == processId) && IsWindowVisible(hwnd) &&
            (!accept || accept(hwnd)))
            found.push_back(hwnd);
    }
    return found;
}

bool IsPushButton(HWND hwnd) {
    if (ClassOf(hwnd) != L"Button") return false;
    // The button kind is a value in the low style bits, not a set of flags, so it is masked out
    // and compared whole.
    const auto kind = GetWindowLongPtrW(hwnd, GWL_STYLE) & BS_TYPEMASK;
    return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON;
}

HWND FocusInThreadOf(HWND window) {
    // Zeroed, so that a failed query yields a null focus; cbSize must be set for the call to work.
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
    return info.hwndFocus;
}

HWND WaitForWindow(DWORD processId, const std::wstring& caption, const std::wstring& text,
                   DWORD milliseconds) {
    const auto shows = [&](HWND w) {
        if (WindowText(w) != caption) return false;
        if (text.empty()) return true;
        for (HWND child : Descendants(w))
            if (WindowText(child).find(text) != std::wstring::npos) return true;
        return false;
    };
    HWND found = nullptr;
    if (!WaitUntil(
            [&] {
                // Searches afresh on each poll, as the window or its text may appear late; the
                // frontmost match in enumeration order wins.
                const auto windows = TopLevelWindows(processId, shows);
                found = windows.empty() ? nullptr : windows.front();
                return found != nullptr;
            },
            milliseconds))
        return nullptr;
    return found;
}

bool Settled(HWND window, DWORD milliseconds) {
    // Each round has the full time-out, so the call may take up to twice the given time.
    for (int round = 0; round < 2; ++round) {
        DWORD_PTR ignored = 0;
        if (!SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, milliseconds, &ignored))
            return false;
    }
    return true;
}

bool InputHandled(HWND window, DWORD milliseconds) {
    InvalidateRect(window, nullptr, FALSE);
    return WaitUntil(
        [&] { return !IsWindowVisible(window) || !GetUpdateRect(window, nullptr, FALSE); },
        milliseconds);
}
