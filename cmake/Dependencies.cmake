# Every third-party library the build uses, found once and here, each with the oldest version
# we build against. A library that ships a CMake package is found through it (CONFIG); the
# others through pkg-config (LAME ships neither, so its header and library are found by name).
# A part that is switched on and cannot be built stops the configure, naming what is missing:
# nothing disappears with a status line. scripts/deps.sh lists the packages.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

# Stops the configure when a part that is on lacks a library.
function(mendova_require found what part switch_off)
    if(NOT ${found})
        message(FATAL_ERROR "${what} not found: ${part} needs it. Install it (see "
            "scripts/deps.sh) or configure with ${switch_off}.")
    endif()
endfunction()

# The engine core; libpng and libjpeg(-turbo) are its image decoder and build for the mobile
# toolchain too.
pkg_check_modules(MENDOVA_ZLIB REQUIRED IMPORTED_TARGET zlib>=1.2.11)
find_package(pugixml 1.11 REQUIRED CONFIG)
pkg_check_modules(MENDOVA_PNG REQUIRED IMPORTED_TARGET libpng>=1.6)
pkg_check_modules(MENDOVA_JPEG REQUIRED IMPORTED_TARGET libjpeg>=1.5)

# The HTTP client: libcurl 7.85 for CURLOPT_PROTOCOLS_STR, 7.87 for CURLOPT_QUICK_EXIT.
pkg_check_modules(MENDOVA_CURL REQUIRED IMPORTED_TARGET libcurl>=7.87)

# The art generator (it runs at build time, so every build needs it).
pkg_check_modules(MENDOVA_CAIRO REQUIRED IMPORTED_TARGET cairo>=1.16)
pkg_check_modules(MENDOVA_VORBIS REQUIRED IMPORTED_TARGET vorbisenc>=1.3 vorbis>=1.3 ogg>=1.3)
find_library(MENDOVA_LAME_LIBRARY mp3lame REQUIRED)
find_path(MENDOVA_LAME_INCLUDE lame/lame.h REQUIRED)

# The desktop host (and the tests, which play the generated sounds through SDL_mixer):
# SDL 2.0.18 for SDL_RenderGeometry.
if(MENDOVA_BUILD_DESKTOP OR BUILD_TESTING)
    set(_sdl_users "the desktop host and the tests")
    set(_sdl_off "-DMENDOVA_BUILD_DESKTOP=OFF -DBUILD_TESTING=OFF")
    find_package(SDL2 2.0.18 CONFIG)
    mendova_require(SDL2_FOUND "SDL2 >= 2.0.18" "${_sdl_users}" "${_sdl_off}")
    # SDL2_image's CMake package as Debian ships it (2.6.3) carries an unfilled version file,
    # so no version could ever match: its pkg-config file is used instead.
    pkg_check_modules(MENDOVA_SDL2_IMAGE IMPORTED_TARGET SDL2_image>=2.0.5)
    mendova_require(MENDOVA_SDL2_IMAGE_FOUND "SDL2_image >= 2.0.5" "${_sdl_users}" "${_sdl_off}")
    find_package(SDL2_mixer 2.0.4 CONFIG)
    mendova_require(SDL2_mixer_FOUND "SDL2_mixer >= 2.0.4" "${_sdl_users}" "${_sdl_off}")
    find_package(SDL2_ttf 2.0.15 CONFIG)
    mendova_require(SDL2_ttf_FOUND "SDL2_ttf >= 2.0.15" "${_sdl_users}" "${_sdl_off}")
    pkg_check_modules(MENDOVA_FONTCONFIG IMPORTED_TARGET fontconfig>=2.13)
    mendova_require(MENDOVA_FONTCONFIG_FOUND "fontconfig >= 2.13" "${_sdl_users}" "${_sdl_off}")
endif()

# What the desktop install carries besides the game: the font its labels use (installed with
# the assets, so the game does not depend on the system's fonts), and help2man for the manual.
if(MENDOVA_BUILD_DESKTOP)
    find_file(MENDOVA_FONT_FILE
        NAMES BebasNeue-Book.otf BebasNeue-Regular.otf BebasNeue-Regular.ttf BebasNeue.otf
        PATHS /usr/share/fonts /usr/local/share/fonts
        PATH_SUFFIXES opentype/bebas-neue truetype/bebas-neue opentype truetype
        DOC "The Bebas Neue font file installed with the game")
    mendova_require(MENDOVA_FONT_FILE "The Bebas Neue font (set MENDOVA_FONT_FILE to its file)"
        "the desktop install" "-DMENDOVA_BUILD_DESKTOP=OFF")
    find_program(MENDOVA_HELP2MAN help2man)
    mendova_require(MENDOVA_HELP2MAN "help2man" "the desktop install (its manual page)"
        "-DMENDOVA_BUILD_DESKTOP=OFF")
endif()

if(BUILD_TESTING)
    find_package(GTest 1.11 REQUIRED CONFIG)
endif()

if(MENDOVA_BUILD_BENCH)
    find_package(benchmark 1.6 CONFIG)
    mendova_require(benchmark_FOUND "Google Benchmark >= 1.6" "bench/" "-DMENDOVA_BUILD_BENCH=OFF")
endif()
