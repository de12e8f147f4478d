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

# One CTest test per GoogleTest case of a test program, named Suite.Name, found in the
# program's sources when the build is configured (a changed source is read again at the next
# build): listing them runs nothing, so ctest -N and any label filter work before a Wine
# prefix exists, and each test still runs alone in its own process. A parameterised case is
# one test that runs every instance. PROPERTIES are set on every test of the program.
function(add_gtest_cases target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "PROPERTIES")
    get_target_property(sources ${target} SOURCES)
    get_target_property(dir ${target} SOURCE_DIR)
    set(head "^[ ]*(TEST|TEST_F|TEST_P)[ ]*\\(")
    set(whole "${head}[ ]*([A-Za-z_0-9]+)[ ]*,[ ]*([A-Za-z_0-9]+)[ ]*\\)")
    set(names)
    foreach(source ${sources})
        if(NOT source MATCHES "\\.cpp$")
            continue()
        endif()
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir})
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
        file(STRINGS ${source} lines REGEX "${head}")
        foreach(line ${lines})
            # A case whose name is not on its macro's line would be left out unseen.
            if(NOT line MATCHES "${whole}")
                message(FATAL_ERROR "${source}: a test's suite and name belong on the line of "
                                    "its macro: ${line}")
            endif()
            set(name ${CMAKE_MATCH_2}.${CMAKE_MATCH_3})
            set(filter ${name})
            if(CMAKE_MATCH_1 STREQUAL "TEST_P")
                set(filter */${name}/*)
            endif()
            add_test(NAME ${name} COMMAND ${target} --gtest_filter=${filter})
            list(APPEND names ${name})
        endforeach()
    endforeach()
    if(NOT names)
        message(FATAL_ERROR "${target}: no GoogleTest case found in its sources")
    endif()
    # A case the program no longer holds (a stale build, a renamed test) runs nothing and
    # exits 0: that fails rather than passes.
    set_tests_properties(${names} PROPERTIES SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]"
                                             FAIL_REGULAR_EXPRESSION "Running 0 tests from"
                                             ${arg_PROPERTIES})
endfunction()
