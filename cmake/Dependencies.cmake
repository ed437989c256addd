# Every third-party library the build uses, found once and here, each with the oldest version
# we build against. A library that ships a CMake package is found through it (CONFIG); the
# others through pkg-config (LAME ships neither, so its header and library are found by name).
# A part that is switched on and cannot be built stops the configure, naming what is missing:
# nothing disappears with a status line. scripts/deps.sh lists the packages.
# A cross build for a device may have no pkg-config: only the desktop parts need it.
find_package(PkgConfig)
find_package(Threads REQUIRED)

# Stops the configure when a part that is on lacks a library.
function(mendova_require found what part switch_off)
    if(NOT ${found})
        message(FATAL_ERROR "${what} not found: ${part} needs it. Install it (see "
            "scripts/deps.sh) or configure with ${switch_off}.")
    endif()
endfunction()

# The engine core and the HTTP client, which build for the mobile toolchain too: found through
# CMake's own modules, which work natively and in a cross build's find root. libpng and
# libjpeg(-turbo) are the image decoder; libcurl 7.85 for CURLOPT_PROTOCOLS_STR, 7.87 for
# CURLOPT_QUICK_EXIT.
find_package(ZLIB 1.2.11 REQUIRED)
find_package(PNG 1.6 REQUIRED)
find_package(JPEG REQUIRED)
find_package(CURL 7.87 REQUIRED)
find_package(Freetype 2.10 REQUIRED)
# OpenGL ES 2.0 (the render device): the NDK's system library on a device, Mesa's elsewhere; EGL
# only for the desktop's tests and benchmarks, which make a context without a window.
if(ANDROID)
    set(MENDOVA_GLES2 GLESv2)
elseif(PKG_CONFIG_FOUND AND NOT CMAKE_CROSSCOMPILING)
    pkg_check_modules(MENDOVA_GLESV2 REQUIRED IMPORTED_TARGET glesv2)
    pkg_check_modules(MENDOVA_EGL REQUIRED IMPORTED_TARGET egl)
    set(MENDOVA_GLES2 PkgConfig::MENDOVA_GLESV2)
else()
    find_library(MENDOVA_GLESV2_LIBRARY GLESv2 REQUIRED)
    set(MENDOVA_GLES2 ${MENDOVA_GLESV2_LIBRARY})
endif()
find_package(pugixml 1.11 CONFIG)
if(TARGET pugixml::pugixml)
    set(MENDOVA_PUGIXML pugixml::pugixml)
else()
    mendova_require(PKG_CONFIG_FOUND "pugixml >= 1.11 (its CMake package or pkg-config)"
        "the engine" "a prefix that has it")
    pkg_check_modules(MENDOVA_PUGIXML_PC REQUIRED IMPORTED_TARGET pugixml>=1.11)
    set(MENDOVA_PUGIXML PkgConfig::MENDOVA_PUGIXML_PC)
endif()

# The art generator runs on the build machine: a cross build takes the assets of a build for
# the build machine and needs none of these.
if(NOT CMAKE_CROSSCOMPILING)
    mendova_require(PKG_CONFIG_FOUND "pkg-config" "the art generator" "a native build")
    pkg_check_modules(MENDOVA_CAIRO REQUIRED IMPORTED_TARGET cairo>=1.16)
    pkg_check_modules(MENDOVA_VORBIS REQUIRED IMPORTED_TARGET vorbisenc>=1.3 vorbis>=1.3 ogg>=1.3)
    find_library(MENDOVA_LAME_LIBRARY mp3lame REQUIRED)
    find_path(MENDOVA_LAME_INCLUDE lame/lame.h REQUIRED)
endif()

# The desktop host (and the tests, which play the generated sounds through SDL_mixer):
# SDL 2.0.18 for SDL_RenderGeometry.
if(MENDOVA_BUILD_DESKTOP OR BUILD_TESTING)
    set(_sdl_users "the desktop host and the tests")
    set(_sdl_off "-DMENDOVA_BUILD_DESKTOP=OFF -DBUILD_TESTING=OFF")
    mendova_require(PKG_CONFIG_FOUND "pkg-config" "${_sdl_users}" "${_sdl_off}")
    find_package(SDL2 2.0.18 CONFIG)
    mendova_require(SDL2_FOUND "SDL2 >= 2.0.18" "${_sdl_users}" "${_sdl_off}")
    # SDL2_image's CMake package as Debian ships it (2.6.3) carries an unfilled version file,
    # so no version could ever match: its pkg-config file is used instead.
    pkg_check_modules(MENDOVA_SDL2_IMAGE IMPORTED_TARGET SDL2_image>=2.0.5)
    mendova_require(MENDOVA_SDL2_IMAGE_FOUND "SDL2_image >= 2.0.5" "${_sdl_users}" "${_sdl_off}")
    find_package(SDL2_mixer 2.0.4 CONFIG)
    mendova_require(SDL2_mixer_FOUND "SDL2_mixer >= 2.0.4" "${_sdl_users}" "${_sdl_off}")
    pkg_check_modules(MENDOVA_FONTCONFIG IMPORTED_TARGET fontconfig>=2.13)
    mendova_require(MENDOVA_FONTCONFIG_FOUND "fontconfig >= 2.13" "${_sdl_users}" "${_sdl_off}")
endif()

# The desktop install's manual page is made from --help (the font its labels use is part of the
# generated assets).
if(MENDOVA_BUILD_DESKTOP)
    find_program(MENDOVA_HELP2MAN help2man)
    mendova_require(MENDOVA_HELP2MAN "help2man" "the desktop install (its manual page)"
        "-DMENDOVA_BUILD_DESKTOP=OFF")
endif()

if(BUILD_TESTING)
    find_package(GTest 1.11 REQUIRED CONFIG)
    # The tests read the script driver's dumps as JSON.
    find_package(nlohmann_json 3 CONFIG)
    mendova_require(nlohmann_json_FOUND "nlohmann-json >= 3" "the tests" "-DBUILD_TESTING=OFF")
endif()

if(MENDOVA_BUILD_BENCH)
    find_package(benchmark 1.6 CONFIG)
    mendova_require(benchmark_FOUND "Google Benchmark >= 1.6" "bench/" "-DMENDOVA_BUILD_BENCH=OFF")
endif()
