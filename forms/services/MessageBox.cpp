#include "forms/services/MessageBox.h"

#include <algorithm>

#include "forms/services/ModalScope.h"
#include "forms/services/WorkArea.h"

namespace {
thread_local HHOOK centringHook = nullptr;

// The message box's window is the first one activated after the hook is set.
LRESULT CALLBACK CentreFirstActivated(int code, WPARAM wParam, LPARAM lParam) {
    const HHOOK hook = centringHook;
    if (code == HCBT_ACTIVATE) {
        CentreOnOwnersMonitor(reinterpret_cast<HWND>(wParam));
        UnhookWindowsHookEx(hook);
        centringHook = nullptr;
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}
} // namespace

void CentreOnOwnersMonitor(HWND hwnd) {
    // The owner is the program's window that the message belongs to.
    const RECT work = WorkAreaOf(GetWindow(hwnd, GW_OWNER));
    RECT r;
    GetWindowRect(hwnd, &r);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    // One larger than the work area keeps its top left corner, and so its caption, inside.
    const LONG left = work.left + std::max<LONG>(0, (work.right - work.left - width) / 2);
    const LONG top = work.top + std::max<LONG>(0, (work.bottom - work.top - height) / 2);
    SetWindowPos(hwnd, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int CentredMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption,
                      UINT flags) {
    const TModalScope modal(owner);
    centringHook = SetWindowsHookExW(WH_CBT, &CentreFirstActivated, nullptr, GetCurrentThreadId());
    const int result = MessageBoxW(owner, text.c_str(), caption.c_str(), flags);
    if (centringHook) {
        UnhookWindowsHookEx(centringHook);
        centringHook = nullptr;
    }
    return result;
}
