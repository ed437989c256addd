# cmake -DLIBRARY=libmendova.so -DNATIVES=Natives.h -DNM=nm -P CheckExports.cmake
# The library's dynamic symbol table holds exactly the functions Natives.h declares: the load
# hooks and the host contract's natives, nothing a test or the engine brought along.
file(READ ${NATIVES} header)
string(REGEX MATCHALL "JNICALL[ \t\r\n]+[A-Za-z_][A-Za-z0-9_]*[ \t\r\n]*\\(" declared "${header}")
set(expected)
foreach(match IN LISTS declared)
    string(REGEX REPLACE "JNICALL[ \t\r\n]+([A-Za-z0-9_]+).*" "\\1" name "${match}")
    list(APPEND expected ${name})
endforeach()
list(SORT expected)

execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY}
    OUTPUT_VARIABLE table RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NM} -D ${LIBRARY} failed (${status})")
endif()
string(REPLACE "\n" ";" lines "${table}")
set(exported)
foreach(line IN LISTS lines)
    # "<address> <type> <name>[@version]"
    if(line MATCHES "^[0-9a-fA-F]+ [A-Za-z] ([^@ ]+)")
        list(APPEND exported ${CMAKE_MATCH_1})
    endif()
endforeach()
list(SORT exported)

set(extra ${exported})
list(REMOVE_ITEM extra ${expected})
set(missing ${expected})
list(REMOVE_ITEM missing ${exported})
list(LENGTH expected count)
if(extra OR missing)
    string(REPLACE ";" "\n  " extra_text "${extra}")
    string(REPLACE ";" "\n  " missing_text "${missing}")
    message(FATAL_ERROR "${LIBRARY} exports what Natives.h does not declare:\n  ${extra_text}\n"
        "and lacks what it declares:\n  ${missing_text}")
endif()
message(STATUS "${LIBRARY} exports exactly the ${count} functions of Natives.h")
