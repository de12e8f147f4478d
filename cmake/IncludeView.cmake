# A target's headers are included by their folder's path ("forms/core/Form.h"), but not
# from the source tree's root, which would show every folder to every target. Each target
# that owns a folder gets a view of its own in the build tree, include/<target>/<folder>, a
# link to the source folder, as its include directory: a target sees a folder's headers only
# when it links the folder's target, directly or through the targets it links, so an include
# of a layer that a target does not build on fails to compile.
# Where the host cannot make the link (Windows without the right to make symbolic links),
# the view is a copy of the folder's headers, made again whenever one of them changes.
function(include_view target folder)
    set(root ${CMAKE_BINARY_DIR}/include/${target})
    set(view ${root}/${folder})
    set(source ${CMAKE_SOURCE_DIR}/${folder})
    if(NOT IS_SYMLINK ${view})
        get_filename_component(parent ${view} DIRECTORY)
        file(MAKE_DIRECTORY ${parent})
        file(REMOVE_RECURSE ${view})
        file(CREATE_LINK ${source} ${view} RESULT linked SYMBOLIC)
        if(NOT linked EQUAL 0)
            file(GLOB headers CONFIGURE_DEPENDS ${source}/*.h)
            file(COPY ${headers} DESTINATION ${view})
            set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${headers})
        endif()
    endif()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE ${root})
    else()
        target_include_directories(${target} PUBLIC ${root})
    endif()
endfunction()
