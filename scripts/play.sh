#!/usr/bin/env bash
# Builds the game and opens it in a window. Extra arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset release -DBUILD_TESTING=OFF -DMENDOVA_BUILD_JNI=OFF -DMENDOVA_BUILD_BENCH=OFF >/dev/null
cmake --build --preset release -j "$(nproc)"
exec ./build/release/host/desktop/mendova "$@"
