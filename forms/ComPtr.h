#pragma once
// A COM interface pointer that holds one reference, given back with Release.
#include "runtime/UniqueResource.h"

template <class T> struct TComTraits {
    using Type = T*;
    static Type Invalid() noexcept { return nullptr; }
    static void Close(Type object) noexcept { object->Release(); }
};

template <class T> class TComPtr : public TUniqueResource<TComTraits<T>> {
public:
    using TUniqueResource<TComTraits<T>>::TUniqueResource;

    T* operator->() const noexcept { return this->get(); }
    // The same object's interface I, or an empty pointer when the object does not offer it.
    template <class I> TComPtr<I> query() const noexcept {
        TComPtr<I> other;
        if (*this) this->get()->QueryInterface(__uuidof(I), reinterpret_cast<void**>(other.put()));
        return other;
    }
};
