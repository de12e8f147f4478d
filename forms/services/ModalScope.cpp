/*
 * Records the thread's visible, enabled windows, then disables them. Windows already disabled are
 * not recorded, so an inner scope leaves those of an outer one disabled when it ends.
 */
#include "forms/services/ModalScope.h"

TModalScope::TModalScope(HWND keep) {
    struct Collect {
        HWND keep;
        std::vector<HWND>* windows;
    } collect{keep, &disabled_};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM param) -> BOOL {
            const auto* c = reinterpret_cast<Collect*>(param);
            if (hwnd != c->keep && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd))
                c->windows->push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&collect));
    for (HWND hwnd : disabled_)
        EnableWindow(hwnd, FALSE);
}

TModalScope::~TModalScope() {
    // A window may have been destroyed meanwhile.
    for (HWND hwnd : disabled_)
        if (IsWindow(hwnd)) EnableWindow(hwnd, TRUE);
}
