#pragma once
// A fixed, 1-based (or any-based) table whose every index is tested: an index outside
// Low..High raises the range error and touches nothing.
#include <array>
#include <cstdint>

#include "runtime/Exception.h"

template <class T, int32_t Low, int32_t High> class TCheckedArray {
public:
    static_assert(Low <= High);
    static constexpr int32_t Count = High - Low + 1;

    T& operator[](int64_t index) { return items_[Offset(index)]; }
    const T& operator[](int64_t index) const { return items_[Offset(index)]; }

private:
    static size_t Offset(int64_t index) {
        if (index < Low || index > High) throw ERangeError();
        return static_cast<size_t>(index - Low);
    }
    std::array<T, Count> items_{};
};
