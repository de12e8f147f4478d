# Delay-loaded DLLs: the same functions, but each DLL loads on the first call into it
# instead of at process start, so after the program has set its DLL search order.
# cl: the usual import libraries and /DELAYLOAD on whatever links the target. MinGW:
# import libraries made at configure time from the toolchain's own list of each DLL's
# functions. With GCC (GNU ld) they are delay-load libraries (dlltool --output-delaylib);
# Clang links with lld, which maps their import table read-only where the first call must
# write, but delay-loads a DLL itself (--delayload) from a short import library (llvm-dlltool).
function(link_delay_loaded target)
    if(MSVC)
        foreach(dll ${ARGN})
            target_link_libraries(${target} PUBLIC ${dll})
            target_link_options(${target} INTERFACE /DELAYLOAD:${dll}.dll)
        endforeach()
        # A test calls into only some of the DLLs of what it links (LNK4199 says so).
        target_link_options(${target} INTERFACE /IGNORE:4199)
        target_link_libraries(${target} PUBLIC delayimp)
        return()
    endif()
    set(lld OFF)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        set(lld ON)
    endif()
    set(dir ${CMAKE_BINARY_DIR}/delay-import)
    file(MAKE_DIRECTORY ${dir})
    foreach(dll ${ARGN})
        find_library(import_${dll} NAMES ${dll} REQUIRED)
        set(def ${dir}/${dll}.def)
        set(lib ${dir}/lib${dll}-delay.a)
        if(NOT EXISTS ${lib} OR ${import_${dll}} IS_NEWER_THAN ${lib})
            execute_process(COMMAND ${CMAKE_NM} -g --defined-only ${import_${dll}}
                            OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
            string(REGEX MATCHALL "__imp_[A-Za-z0-9_@]+" imports "${symbols}")
            list(REMOVE_DUPLICATES imports)
            list(TRANSFORM imports REPLACE "^__imp_" "")
            list(JOIN imports "\n" exports)
            file(WRITE ${def} "LIBRARY ${dll}.dll\nEXPORTS\n${exports}\n")
            # Made in its folder by its bare name: dlltool names the library's symbols after
            # the path it is given, and they go into the program's symbol table.
            if(lld)
                execute_process(COMMAND ${CMAKE_DLLTOOL} -m i386:x86-64 -d ${dll}.def
                                        -D ${dll}.dll -l lib${dll}-delay.a
                                WORKING_DIRECTORY ${dir} COMMAND_ERROR_IS_FATAL ANY)
            else()
                execute_process(COMMAND ${CMAKE_DLLTOOL} --input-def ${dll}.def
                                        --dllname ${dll}.dll --output-delaylib lib${dll}-delay.a
                                WORKING_DIRECTORY ${dir} COMMAND_ERROR_IS_FATAL ANY)
            endif()
        endif()
        target_link_libraries(${target} PUBLIC ${lib})
        if(lld)
            target_link_options(${target} INTERFACE -Wl,--delayload=${dll}.dll)
        endif()
    endforeach()
endfunction()
