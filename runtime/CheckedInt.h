#pragma once
// Signed 32-bit arithmetic that raises the overflow error instead of wrapping.
#include <cstdint>

#include "runtime/Exception.h"

inline int32_t CheckedAdd(int32_t a, int32_t b) {
    int32_t r;
    if (__builtin_add_overflow(a, b, &r)) throw EIntOverflow();
    return r;
}

inline int32_t CheckedSub(int32_t a, int32_t b) {
    int32_t r;
    if (__builtin_sub_overflow(a, b, &r)) throw EIntOverflow();
    return r;
}

inline int32_t CheckedMul(int32_t a, int32_t b) {
    int32_t r;
    if (__builtin_mul_overflow(a, b, &r)) throw EIntOverflow();
    return r;
}

// A container size as a 32-bit count.
inline int32_t CheckedCount(size_t n) {
    if (n > static_cast<size_t>(INT32_MAX)) throw EIntOverflow();
    return static_cast<int32_t>(n);
}
