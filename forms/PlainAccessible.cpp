/*
 * Names an accessible object by its control's caption, or leaves it empty.
 */
#include "forms/PlainAccessible.h"

#include "forms/WinControl.h"

std::wstring TPlainAccessible::Name(long) const {
    return namedByCaption_ ? Control().Caption() : std::wstring();
}
