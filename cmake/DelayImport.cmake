# Delay-loaded DLLs: the same functions, but each DLL loads on the first call into it
# instead of at process start, so after the program has set its DLL search order.
# MinGW: delay-load import libraries (dlltool --output-delaylib), made at configure time
# from the toolchain's own import libraries. cl: the usual import libraries, /DELAYLOAD on
# whatever links the target, and the linker's delay-load helper.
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
            execute_process(COMMAND ${CMAKE_DLLTOOL} --input-def ${def} --dllname ${dll}.dll
                                    --output-delaylib ${lib} COMMAND_ERROR_IS_FATAL ANY)
        endif()
        target_link_libraries(${target} PUBLIC ${lib})
    endforeach()
endfunction()
