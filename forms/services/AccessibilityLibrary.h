#pragma once
// The two calls of oleacc.dll the accessible objects need. oleacc is no KnownDLL, so it is
// loaded when a client first asks, from the system folder only, never from the program's.
#include <windows.h>

#include <oleacc.h>

// The answer to WM_GETOBJECT that hands `object` to the client; 0 when oleacc is missing.
LRESULT LresultFromAccessible(WPARAM wParam, IAccessible* object);
// The system's accessible object of a window part (OBJID_WINDOW for a control's frame).
HRESULT SystemAccessible(HWND hwnd, LONG objectId, IDispatch** object);
