// A control's accessible object: made when a client first asks for it, and cut off from
// the control when it goes, since a client may hold it longer.
#include "forms/core/Accessible.h"
#include "forms/core/WinControl.h"
#include "forms/services/AccessibilityLibrary.h"

LRESULT TWinControl::AnswerGetObject(WPARAM wParam, LPARAM lParam) {
    if (static_cast<LONG>(static_cast<DWORD>(lParam)) != OBJID_CLIENT) return 0;
    if (!accessible_) accessible_.reset(NewAccessible());
    return accessible_ ? LresultFromAccessible(wParam, accessible_.get()) : 0;
}

void TWinControl::ReleaseAccessible() {
    if (!accessible_) return;
    accessible_.get()->Disconnect();
    accessible_.reset();
}
