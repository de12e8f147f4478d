#pragma once
// Owners of kernel, search and registry handles. Which value means none depends on the call
// that made the handle, so the kinds that share a raw type are distinct types.
#include <windows.h>

#include "runtime/UniqueResource.h"

// A handle for which null means none: processes, threads, events, jobs.
using UniqueHandle = TUniqueOf<HANDLE, CloseHandle>;
// A handle for which INVALID_HANDLE_VALUE means none: what CreateFileW returns.
using UniqueFile = TUniqueOf<HANDLE, CloseHandle, -1>;
// A search of FindFirstFileW.
using UniqueFind = TUniqueOf<HANDLE, FindClose, -1>;
// An open registry key.
using UniqueKey = TUniqueOf<HKEY, RegCloseKey>;
