#include "forms/services/MessageBox.h"

#include "forms/services/ModalScope.h"

namespace {
thread_local HHOOK centringHook = nullptr;

// The message box's window is the first one activated after the hook is set.
LRESULT CALLBACK CentreFirstActivated(int code, WPARAM wParam, LPARAM lParam) {
    const HHOOK hook = centringHook;
    if (code == HCBT_ACTIVATE) {
        CentreOnScreen(reinterpret_cast<HWND>(wParam));
        UnhookWindowsHookEx(hook);
        centringHook = nullptr;
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}
} // namespace

void CentreOnScreen(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    SetWindowPos(hwnd, nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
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
