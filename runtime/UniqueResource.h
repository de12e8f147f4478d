#pragma once
// One owning type for every kind of resource the program acquires: the traits name the
// raw type, the value that means none, and how the resource is given back. Move-only;
// given back once, when the owner goes or is reset. A kind that one call gives back is one
// line: TUniqueOf<raw type, that call, the value that means none>.
#include <cstdint>
#include <utility>

template <class Traits> class TUniqueResource {
public:
    using Type = typename Traits::Type;

    TUniqueResource() noexcept = default;
    explicit TUniqueResource(Type value) noexcept : value_(value) {}
    TUniqueResource(TUniqueResource&& other) noexcept : value_(other.release()) {}
    TUniqueResource& operator=(TUniqueResource&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }
    TUniqueResource(const TUniqueResource&) = delete;
    TUniqueResource& operator=(const TUniqueResource&) = delete;
    ~TUniqueResource() { reset(); }

    Type get() const noexcept { return value_; }
    explicit operator bool() const noexcept { return value_ != Traits::Invalid(); }
    // Gives the resource up, for a release whose result is checked.
    Type release() noexcept { return std::exchange(value_, Traits::Invalid()); }
    void reset(Type value = Traits::Invalid()) noexcept {
        const Type old = std::exchange(value_, value);
        if (old != Traits::Invalid()) Traits::Close(old);
    }
    // For a call that hands the resource back through an out-parameter: what was held is
    // given back first.
    Type* put() noexcept {
        reset();
        return &value_;
    }

private:
    Type value_ = Traits::Invalid();
};

// The traits of a kind given back by one call, with the value that means none (0, or -1 for
// the handles that some calls return instead of null).
template <class T, auto GiveBack, intptr_t None = 0> struct TGivenBackBy {
    using Type = T;
    static Type Invalid() noexcept { return reinterpret_cast<Type>(None); }
    static void Close(Type value) noexcept { GiveBack(value); }
};

template <class T, auto GiveBack, intptr_t None = 0>
using TUniqueOf = TUniqueResource<TGivenBackBy<T, GiveBack, None>>;
