#pragma once
// The error of type E that fn raises, or nothing when it raises none; errors of any other
// type go on.
#include <optional>
#include <utility>

template <class E, class F> std::optional<E> Raised(F&& fn) {
    try {
        std::forward<F>(fn)();
    } catch (const E& e) {
        return e;
    }
    return std::nullopt;
}
