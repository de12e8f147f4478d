# GoogleTest for the target: an installed package where there is one (vcpkg, MSYS2, a
# CMAKE_PREFIX_PATH), otherwise built here from a source tree (Debian's googletest package
# puts one in /usr/src/googletest; on Windows, a clone of release 1.12 or later).
find_package(GTest QUIET)
if(NOT GTest_FOUND)
    set(GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest source tree")
    if(NOT EXISTS ${GTEST_SOURCE_DIR}/CMakeLists.txt)
        message(FATAL_ERROR "GoogleTest not found: install it as a CMake package, set "
                            "GTEST_SOURCE_DIR to its source tree, or set BRISANTA_TESTS=OFF")
    endif()
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    # With cl, the tests link the static runtime like the program: GoogleTest must not ask
    # for the DLL one, and its older cmake_minimum_required must still honour
    # CMAKE_MSVC_RUNTIME_LIBRARY.
    set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
    set(CMAKE_POLICY_DEFAULT_CMP0091 NEW)
    add_subdirectory(${GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()
include(GoogleTest)
