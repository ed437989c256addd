# Which game headers each game file may include, by folder:
# - frame/ includes only frame/ headers; the screens are reached through Navigation.cpp alone,
#   so the frame and the screens never depend on each other in a circle;
# - a treatment includes no other treatment, and the treatments' shared pieces include none.
# Usage: cmake -DCLASSES=<the Classes folder> -P GameIncludes.cmake
if(NOT IS_DIRECTORY "${CLASSES}")
    message(FATAL_ERROR "CLASSES must name the game's folder (got '${CLASSES}')")
endif()

file(GLOB_RECURSE files RELATIVE "${CLASSES}" "${CLASSES}/*.h" "${CLASSES}/*.cpp")
# Every game header by its bare file name: the folder it lives in.
foreach(f IN LISTS files)
    if(f MATCHES "\\.h$")
        get_filename_component(name "${f}" NAME)
        get_filename_component(dir "${f}" DIRECTORY)
        set("folder_of_${name}" "${dir}")
    endif()
endforeach()
if(NOT DEFINED "folder_of_Navigation.h" OR NOT EXISTS "${CLASSES}/frame/Navigation.cpp")
    message(FATAL_ERROR "no navigation module in ${CLASSES}/frame")
endif()

set(faults "")
set(checked 0)
foreach(f IN LISTS files)
    get_filename_component(dir "${f}" DIRECTORY)
    get_filename_component(stem "${f}" NAME_WE)
    file(STRINGS "${CLASSES}/${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" inc "${line}")
        if(NOT DEFINED "folder_of_${inc}")
            continue() # engine or standard headers
        endif()
        math(EXPR checked "${checked} + 1")
        set(to "${folder_of_${inc}}")
        get_filename_component(incStem "${inc}" NAME_WE)
        if(dir STREQUAL "frame" AND NOT to STREQUAL "frame" AND NOT f STREQUAL "frame/Navigation.cpp")
            list(APPEND faults "${f} includes ${to}/${inc}: the frame reaches screens only through Navigation.cpp")
        elseif(dir STREQUAL "treatments" AND to STREQUAL "treatments" AND NOT incStem STREQUAL stem)
            list(APPEND faults "${f} includes ${inc}: a treatment never includes another one")
        elseif(dir STREQUAL "treatments/shared" AND to STREQUAL "treatments")
            list(APPEND faults "${f} includes ${inc}: the shared pieces include no treatment")
        endif()
    endforeach()
endforeach()

if(checked EQUAL 0)
    message(FATAL_ERROR "no game include found under ${CLASSES}")
endif()
if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "wrong-way includes in the game:\n  ${text}")
endif()
message(STATUS "${checked} game includes follow the folders' rules")
