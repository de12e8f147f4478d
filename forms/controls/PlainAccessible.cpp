/*
 * Gives a display-only control its caption as name, or none.
 */
#include "forms/controls/PlainAccessible.h"

#include "forms/core/WinControl.h"

std::wstring TPlainAccessible::Name(long) const {
    return namedByCaption_ ? Control().Caption() : std::wstring();
}
