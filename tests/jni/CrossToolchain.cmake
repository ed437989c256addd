# A cross build for this very machine: CMAKE_SYSTEM_NAME makes CMake treat it as one, and the
# pkg-config it would use does not exist (a device build has none).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${CMAKE_HOST_SYSTEM_PROCESSOR})
set(PKG_CONFIG_EXECUTABLE /nonexistent/pkg-config CACHE FILEPATH "no pkg-config in a device build")
