# Cross-build for 64-bit Windows with Clang: Debian's clang for x86_64-w64-mingw32 over the
# mingw-w64 headers and the posix GCC's libstdc++ (the win32 one has no std::mutex). Clang's
# own driver links winpthreads in the wrong order, so the posix GCC driver links its objects.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64.cmake)
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET x86_64-w64-mingw32)
set(CMAKE_CXX_COMPILER_TARGET x86_64-w64-mingw32)
# The mingw-w64 binutils, as for GCC: LLVM's dlltool makes no delay-load libraries.
foreach(tool AR RANLIB NM DLLTOOL)
    string(TOLOWER ${tool} name)
    set(CMAKE_${tool} x86_64-w64-mingw32-${name})
endforeach()
set(BRISANTA_MINGW_C_LINKER x86_64-w64-mingw32-gcc-posix)
set(BRISANTA_MINGW_CXX_LINKER x86_64-w64-mingw32-g++-posix)
# The sysroot keeps the build machine's /usr/include out of the search.
set(libstdcxx /usr/lib/gcc/x86_64-w64-mingw32/12-posix/include/c++)
set(CMAKE_C_FLAGS_INIT "--sysroot=/usr/x86_64-w64-mingw32")
set(CMAKE_CXX_FLAGS_INIT
    "--sysroot=/usr/x86_64-w64-mingw32 -nostdinc++ -isystem ${libstdcxx} -isystem ${libstdcxx}/x86_64-w64-mingw32")
set(CMAKE_USER_MAKE_RULES_OVERRIDE ${CMAKE_CURRENT_LIST_DIR}/MingwGccLink.cmake)
