/*
 * Forwards two calls to oleacc.dll through pointers looked up at run time. OleAcc fills the table
 * on first use, and both wrappers check their pointer before calling, so a missing library or
 * function becomes a plain failure result.
 */
#include "forms/services/AccessibilityLibrary.h"

#include "runtime/SystemLibraryWin32.h"

namespace {
struct TOleAcc {
    using LresultFromObjectFn = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
    using AccessibleObjectFromWindowFn = HRESULT(WINAPI*)(HWND, DWORD, REFIID, void**);
    LresultFromObjectFn LresultFromObject = nullptr;
    AccessibleObjectFromWindowFn AccessibleObjectFromWindow = nullptr;
};

template <class Fn> Fn Proc(HMODULE module, const char* name) {
    return module ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)))
                  : nullptr;
}

const TOleAcc& OleAcc() {
    // Set up once, even with several threads calling; a failed load is kept too, as null pointers,
    // and not tried again.
    static const TOleAcc loaded = [] {
        const HMODULE module = LoadSystemLibrary(L"oleacc.dll");
        return TOleAcc{
            Proc<TOleAcc::LresultFromObjectFn>(module, "LresultFromObject"),
            Proc<TOleAcc::AccessibleObjectFromWindowFn>(module, "AccessibleObjectFromWindow")};
    }();
    return loaded;
}
} // namespace

LRESULT LresultFromAccessible(WPARAM wParam, IAccessible* object) {
    const auto call = OleAcc().LresultFromObject;
    return call ? call(__uuidof(IAccessible), wParam, object) : 0;
}

HRESULT SystemAccessible(HWND hwnd, LONG objectId, IDispatch** object) {
    *object = nullptr;
    const auto call = OleAcc().AccessibleObjectFromWindow;
    if (!call) return E_FAIL;
    // The cast keeps the bits of negative identifiers: OBJID_CLIENT, -4, is passed as 0xFFFFFFFC.
    return call(hwnd, static_cast<DWORD>(objectId), __uuidof(IDispatch),
                reinterpret_cast<void**>(object));
}
