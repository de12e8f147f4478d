#pragma once
// Runs an action when the scope is left, normally or by an error, unless dismissed first.
#include <utility>

template <class F> class ScopeExit {
public:
    explicit ScopeExit(F action) : action_(std::move(action)) {}
    ~ScopeExit() {
        if (armed_) action_();
    }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    void Dismiss() { armed_ = false; }

private:
    F action_;
    bool armed_ = true;
};
