#!/usr/bin/env bash
# Builds and runs the whole test suite twice: the debug build and the sanitizer build
# (AddressSanitizer + UndefinedBehaviorSanitizer, leaks included), then fuzzes the image decoder
# for a minute.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc)
for preset in debug asan; do
    echo "=== $preset: configure and build"
    cmake --preset "$preset" -DMENDOVA_WERROR=ON >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    echo "=== $preset: tests"
    ctest --preset "$preset" -j "$jobs"
done
echo "=== asan: a minute of fuzzing the image decoder (scripts/fuzz.sh)"
bash scripts/fuzz.sh 60
