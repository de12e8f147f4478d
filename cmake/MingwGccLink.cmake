# Loaded after CMake's own platform rules (CMAKE_USER_MAKE_RULES_OVERRIDE): the link steps
# call the GCC driver named by the toolchain file instead of the compiler, without the
# compile flags, which are the compiler's and not the driver's.
foreach(lang C CXX)
    foreach(rule LINK_EXECUTABLE CREATE_SHARED_LIBRARY CREATE_SHARED_MODULE)
        set(step CMAKE_${lang}_${rule})
        string(REPLACE "<CMAKE_${lang}_COMPILER>" "${BRISANTA_MINGW_${lang}_LINKER}" ${step}
                       "${${step}}")
        string(REPLACE " <FLAGS>" "" ${step} "${${step}}")
        string(REPLACE " <LANGUAGE_COMPILE_FLAGS>" "" ${step} "${${step}}")
    endforeach()
endforeach()
