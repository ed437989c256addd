# cmake -DSOURCE=<repo> -DBINARY=<dir> -DTOOLCHAIN=CrossToolchain.cmake -DGENERATOR=Ninja
#       -DCOMPILER=<c++> -P CheckCrossConfigure.cmake
# The library configures as a cross build without pkg-config, builds no art generator for the
# target, and keeps its target.
file(REMOVE_RECURSE ${BINARY})
execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} -G ${GENERATOR}
            -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN} -DCMAKE_CXX_COMPILER=${COMPILER}
            -DMENDOVA_BUILD_DESKTOP=OFF -DMENDOVA_BUILD_BENCH=OFF -DBUILD_TESTING=OFF
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cross configure failed:\n${out}\n${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY} --target help
    OUTPUT_VARIABLE targets RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT targets MATCHES "mendova_jni")
    message(FATAL_ERROR "no mendova_jni target in the cross build:\n${targets}")
endif()
if(targets MATCHES "artgen")
    message(FATAL_ERROR "the cross build would build artgen for the target")
endif()
file(REMOVE_RECURSE ${BINARY})
message(STATUS "cross build configures without pkg-config and without artgen")
