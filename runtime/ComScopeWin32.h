#pragma once
// COM set up on the calling thread for as long as the scope lives: each successful set-up
// (S_FALSE too, where the thread had it already) is balanced by one CoUninitialize.
#include <objbase.h>

class TComScope {
public:
    explicit TComScope(DWORD model = COINIT_APARTMENTTHREADED) noexcept
        : result_(CoInitializeEx(nullptr, model)) {}
    ~TComScope() {
        if (SUCCEEDED(result_)) CoUninitialize();
    }
    TComScope(const TComScope&) = delete;
    TComScope& operator=(const TComScope&) = delete;

    HRESULT Result() const noexcept { return result_; }
    // COM can be used on this thread: set up here, or before in the other apartment model.
    bool Usable() const noexcept { return SUCCEEDED(result_) || result_ == RPC_E_CHANGED_MODE; }

private:
    HRESULT result_;
};
