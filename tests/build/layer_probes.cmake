# Builds the one-line probes of tests/build/CMakeLists.txt: each includes one header with a
# layer's own include flags. A wrong-way include must fail as "not found"; a header of the
# layer itself must compile, so the probes cannot pass by failing for another reason.
#   cmake -DBUILD_DIR=<build> -DPROBES=<target=ok|missing:header;...> -P layer_probes.cmake
cmake_minimum_required(VERSION 3.25)
set(failures 0)
foreach(probe IN LISTS PROBES)
    string(REGEX MATCH "^([^=]+)=(ok|missing):(.+)$" _ "${probe}")
    set(target ${CMAKE_MATCH_1})
    set(expect ${CMAKE_MATCH_2})
    set(header ${CMAKE_MATCH_3})
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${target}
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" quoted "${header}")
    if(expect STREQUAL "ok" AND NOT result EQUAL 0)
        message("${target}: ${header} must compile\n${output}")
        math(EXPR failures "${failures} + 1")
    elseif(expect STREQUAL "missing" AND (result EQUAL 0 OR NOT output MATCHES
            "${quoted}: No such file or directory|'${quoted}' file not found"))
        message("${target}: ${header} must not be found\n${output}")
        math(EXPR failures "${failures} + 1")
    else()
        message(STATUS "${target}: ${header} ${expect}")
    endif()
endforeach()
if(failures GREATER 0)
    message(FATAL_ERROR "${failures} probes did not behave")
endif()
