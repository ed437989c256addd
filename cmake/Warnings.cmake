# Warnings for our own targets; third-party headers come in as SYSTEM includes.
function(mendova_warnings target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
        -Wunused -Woverloaded-virtual -Wnull-dereference -Wformat=2 -Wimplicit-fallthrough)
    if(MENDOVA_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
