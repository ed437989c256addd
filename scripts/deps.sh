#!/usr/bin/env bash
# Makes sure the Debian packages the build needs are installed.
# As root it installs what is missing with apt-get; otherwise it prints the exact command.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config git
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
    libcairo2-dev libjpeg-dev libmp3lame-dev libvorbis-dev libogg-dev
    libcurl4-openssl-dev libpugixml-dev zlib1g-dev libfontconfig-dev fonts-bebas-neue
    openjdk-17-jdk-headless
    xvfb xdotool x11-apps
    # image decoder, font rasteriser, GL ES 2.0 device (Mesa's EGL runs its tests headless)
    libpng-dev libjpeg62-turbo-dev libfreetype-dev libegl-dev libgles-dev libegl-mesa0
    clang libclang-rt-14-dev # the decoder's libFuzzer target (scripts/fuzz.sh)
)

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
    echo "Missing Debian packages. Install them with:"
    echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends ${missing[*]}"
    exit 1
fi
