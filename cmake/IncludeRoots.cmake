# Each layer sees the project's headers only through include roots in the build tree:
# ${CMAKE_BINARY_DIR}/include/<target>/ holds links to the source folders and headers the
# target exposes, under their project paths (engine/nodes, engine/platform/sdl/, ...). A header
# in no root a target can see is not found, so a wrong-way include fails to compile. The sources
# stay where they are; every `#include "engine/..."` keeps its path.
set(MENDOVA_INCLUDE_ROOTS ${CMAKE_BINARY_DIR}/include)

# mendova_include_root(<target> <PUBLIC|INTERFACE> <project path>...): a fresh root for the
# target with one link per path.
function(mendova_include_root target scope)
    set(root ${MENDOVA_INCLUDE_ROOTS}/${target})
    file(REMOVE_RECURSE ${root})
    file(MAKE_DIRECTORY ${root})
    foreach(path IN LISTS ARGN)
        cmake_path(GET path PARENT_PATH parent)
        file(MAKE_DIRECTORY ${root}/${parent})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${path} ${root}/${path} SYMBOLIC)
    endforeach()
    target_include_directories(${target} ${scope} ${root})
endfunction()

# The engine core's paths: every header and folder directly under engine/ and engine/platform/,
# except a folder with its own CMakeLists.txt, which is a separate layer (a platform backend)
# with its own root. A new folder is picked up by the next configure.
function(mendova_engine_core_paths out)
    file(GLOB entries LIST_DIRECTORIES true CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
        ${PROJECT_SOURCE_DIR}/engine/* ${PROJECT_SOURCE_DIR}/engine/platform/*)
    set(paths)
    foreach(entry IN LISTS entries)
        set(full ${PROJECT_SOURCE_DIR}/${entry})
        if(entry STREQUAL "engine/platform")
            continue() # its headers and folders are listed one by one
        elseif(IS_DIRECTORY ${full})
            if(NOT EXISTS ${full}/CMakeLists.txt)
                list(APPEND paths ${entry})
            endif()
        elseif(entry MATCHES "\\.h$")
            list(APPEND paths ${entry})
        endif()
    endforeach()
    set(${out} ${paths} PARENT_SCOPE)
endfunction()
