#pragma once
// Owners of kernel handles. Which value means none depends on the call that made the
// handle, so the two kinds are distinct types.
#include <windows.h>

#include "runtime/UniqueResource.h"

struct TNullHandleTraits {
    using Type = HANDLE;
    static Type Invalid() noexcept { return nullptr; }
    static void Close(Type h) noexcept { CloseHandle(h); }
};

struct TFileHandleTraits {
    using Type = HANDLE;
    static Type Invalid() noexcept { return INVALID_HANDLE_VALUE; }
    static void Close(Type h) noexcept { CloseHandle(h); }
};

// A handle for which null means none: processes, threads, events, jobs.
using UniqueHandle = TUniqueResource<TNullHandleTraits>;
// A handle for which INVALID_HANDLE_VALUE means none: what CreateFileW returns.
using UniqueFile = TUniqueResource<TFileHandleTraits>;
