#pragma once
// A COM interface pointer that holds one reference, given back with Release.
#include "runtime/UniqueResource.h"

template <class T> struct TComTraits {
    using Type = T*;
    static Type Invalid() noexcept { return nullptr; }
    static void Close(Type object) noexcept { object->Release(); }
};
template <class T> using TComPtr = TUniqueResource<TComTraits<T>>;
