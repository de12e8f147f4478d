#pragma once
// Signed 32-bit arithmetic that raises the overflow error instead of wrapping. Each result
// is computed exactly in 64 bits (a product of two 32-bit values fits) and then checked.
#include <cstddef>
#include <cstdint>
#include <limits>

#include "runtime/Exception.h"

inline int32_t CheckedNarrow(int64_t exact) {
    if (exact < std::numeric_limits<int32_t>::min() || exact > std::numeric_limits<int32_t>::max())
        throw EIntOverflow();
    return static_cast<int32_t>(exact);
}

inline int32_t CheckedAdd(int32_t a, int32_t b) {
    return CheckedNarrow(int64_t{a} + b);
}

inline int32_t CheckedSub(int32_t a, int32_t b) {
    return CheckedNarrow(int64_t{a} - b);
}

inline int32_t CheckedMul(int32_t a, int32_t b) {
    return CheckedNarrow(int64_t{a} * b);
}

// A container size as a 32-bit count.
inline int32_t CheckedCount(size_t n) {
    if (n > static_cast<size_t>(std::numeric_limits<int32_t>::max())) throw EIntOverflow();
    return static_cast<int32_t>(n);
}
