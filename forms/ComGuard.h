#pragma once
// The one boundary between a COM client and the program's code. A client is another
// program (a screen reader) that knows nothing of C++: whatever the call raises becomes a
// failing HRESULT here and never crosses into the client. Out-parameters are checked and
// emptied before the work starts, and emptied again when it fails, so that a client never
// reads, or frees, what a failed call left there.
#include <windows.h>

#include <oleauto.h>

#include <new>
#include <type_traits>
#include <utility>

// Gives back what a failed call put into an out-parameter and leaves it empty.
template <class T> void EmptyOut(T* out) noexcept {
    if constexpr (std::is_same_v<T, BSTR>) {
        SysFreeString(*out);
    } else if constexpr (std::is_same_v<T, VARIANT>) {
        VariantClear(out);
    } else if constexpr (std::is_base_of_v<IUnknown, std::remove_pointer_t<T>>) {
        if (*out) (*out)->Release();
    }
    *out = T{};
}

// Runs fn, which returns the call's HRESULT; a missing out-parameter is E_POINTER, a
// shortage of memory E_OUTOFMEMORY and any other error E_FAIL.
template <class F, class... Out> HRESULT ComGuard(F&& fn, Out*... outs) noexcept {
    if ((!outs || ...)) return E_POINTER;
    ((*outs = Out{}), ...);
    HRESULT hr;
    try {
        hr = std::forward<F>(fn)();
    } catch (const std::bad_alloc&) {
        hr = E_OUTOFMEMORY;
    } catch (...) {
        hr = E_FAIL;
    }
    if (FAILED(hr)) (EmptyOut(outs), ...);
    return hr;
}
