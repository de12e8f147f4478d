#pragma once
// Runs an action when the scope is left, normally or by an error, unless it was dismissed
// or run already.
#include <utility>

template <class F> class TScopeExit {
public:
    explicit TScopeExit(F action) : action_(std::move(action)) {}
    ~TScopeExit() {
        if (armed_) action_();
    }
    TScopeExit(const TScopeExit&) = delete;
    TScopeExit& operator=(const TScopeExit&) = delete;
    void Dismiss() { armed_ = false; }
    // Runs the action here and now, and not again when the scope is left.
    void Now() {
        if (!armed_) return;
        armed_ = false;
        action_();
    }

private:
    F action_;
    bool armed_ = true;
};
