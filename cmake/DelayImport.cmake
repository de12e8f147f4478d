# Delay-load import libraries (mingw-w64's dlltool --output-delaylib), made at configure time
# from the toolchain's own import libraries: the same functions, but the DLL loads on the
# first call into it instead of at process start, so after the program has set its DLL
# search order.
function(link_delay_loaded target)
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
            execute_process(COMMAND ${CMAKE_DLLTOOL} --input-def ${dll}.def --dllname ${dll}.dll
                                    --output-delaylib lib${dll}-delay.a
                            WORKING_DIRECTORY ${dir} COMMAND_ERROR_IS_FATAL ANY)
        endif()
        target_link_libraries(${target} PUBLIC ${lib})
    endforeach()
endfunction()
