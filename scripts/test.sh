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
# libFuzzer targets, side by side, under ASan + UBSan (clang); see fuzz/README.md.
echo "=== asan: fuzzers, ${MENDOVA_FUZZ_SECONDS:-60} s each"
MENDOVA_JOBS=$jobs bash scripts/fuzz.sh "${MENDOVA_FUZZ_SECONDS:-60}"
