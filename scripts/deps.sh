#!/usr/bin/env bash
# Makes sure the packages the build and the tests need are installed.
# Debian and Ubuntu: as root it installs what is missing with apt-get; otherwise it prints the
# exact command. Other distributions: it prints what to install (the configure then stops,
# naming anything still missing).
set -euo pipefail

# Debian 12 (bookworm) and Ubuntu 23.04 or later; the same names on both.
packages=(
    build-essential cmake ninja-build pkg-config git
    googletest libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
    libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
    libcairo2-dev libjpeg-dev libmp3lame-dev libvorbis-dev libogg-dev
    libcurl4-openssl-dev libpugixml-dev zlib1g-dev libfontconfig-dev fonts-bebas-neue
    openjdk-17-jdk-headless
    help2man appstream desktop-file-utils
    xvfb xdotool x11-apps
    # image decoder, font rasteriser, GL ES 2.0 device (Mesa's EGL runs its tests headless)
    libpng-dev libjpeg62-turbo-dev libfreetype-dev libegl-dev libgles-dev libegl-mesa0
    clang libclang-rt-14-dev # the libFuzzer targets
    valgrind python3
)

os_like=""
if [ -r /etc/os-release ]; then
    os_like="$(. /etc/os-release && echo "${ID:-} ${ID_LIKE:-}")"
fi
case " $os_like " in
*" debian "* | *" ubuntu "*) ;;
*)
    cat >&2 <<'TEXT'
This is not Debian or Ubuntu, so scripts/deps.sh cannot check the packages. Install, with your
distribution's package manager (names differ; the development packages, with headers):
  - CMake >= 3.25, Ninja, pkg-config, git, a C++20 compiler (GCC >= 12 or Clang >= 14)
  - SDL2 >= 2.0.18, SDL2_image >= 2.0.5, SDL2_mixer >= 2.0.4 (with Ogg Vorbis and MP3),
    fontconfig >= 2.13, FreeType >= 2.10, the Bebas Neue font, libpng >= 1.6, EGL and GL ES 2.0
  - libcurl >= 7.87, pugixml >= 1.11, zlib >= 1.2.11
  - cairo >= 1.16, libjpeg (libjpeg-turbo), LAME (libmp3lame), libvorbis and libogg >= 1.3
  - help2man, AppStream (appstreamcli), desktop-file-utils
  - tests: GoogleTest and GoogleMock >= 1.11, Google Benchmark >= 1.6, nlohmann-json >= 3,
    a JDK >= 11,
    Xvfb, xdotool and xwd (x11-apps)
The configure stops and names any library that is still missing.
TEXT
    exit 0
    ;;
esac

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q --no-install-recommends "${missing[@]}"
else
    echo "Missing packages. Install them with:"
    echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends ${missing[*]}"
    exit 1
fi
