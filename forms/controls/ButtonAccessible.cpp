#include "forms/controls/ButtonAccessible.h"

#include "forms/core/WinControl.h"

std::wstring TButtonAccessible::Name(long) const {
    return Control().Caption();
}

// Posted, so that the client's call returns before the click's handlers run (they may
// close the form or open a modal window).
void TButtonAccessible::DoDefaultAction(long) {
    PostMessageW(Control().Handle(), BM_CLICK, 0, 0);
}
