# Cross-build for 64-bit Windows with Clang: Debian's clang for x86_64-w64-mingw32 over the
# mingw-w64 headers and libraries and the posix GCC's libstdc++ (the win32 one has no
# std::mutex). LLVM's linker and tools go with it: GNU ld warns of every type information
# object of the standard library that Clang's objects carry too (Clang emits them unpadded,
# libstdc++ padded), and lld, which searches archives in any order, also needs no care for
# the order of winpthreads.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64.cmake)
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET x86_64-w64-mingw32)
set(CMAKE_CXX_COMPILER_TARGET x86_64-w64-mingw32)
# The sysroot keeps the build machine's /usr/include out of the search; it holds no C++
# headers, so the posix GCC's are named.
set(gcc /usr/lib/gcc/x86_64-w64-mingw32/12-posix)
set(CMAKE_C_FLAGS_INIT "--sysroot=/usr/x86_64-w64-mingw32")
set(CMAKE_CXX_FLAGS_INIT "--sysroot=/usr/x86_64-w64-mingw32 -isystem ${gcc}/include/c++ -isystem ${gcc}/include/c++/x86_64-w64-mingw32")
# The posix GCC's libgcc and libstdc++; a program links winpthreads too (-pthread).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fuse-ld=lld -pthread -L${gcc}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-fuse-ld=lld -L${gcc}")
