#!/usr/bin/env bash
# Fuzzes the image decoder with libFuzzer (clang, AddressSanitizer + UndefinedBehaviorSanitizer).
#
#   bash scripts/fuzz.sh [SECONDS]     (default 60; the test command runs it for a minute)
#
# Builds into build/fuzz, seeds a corpus with one small image of each kind and runs for SECONDS.
# The corpus grows in build/fuzz/corpus and is reused by the next run; a crash leaves its input
# in build/fuzz/ (crash-*), which `build/fuzz/image_decoder_fuzz FILE` replays. For a longer
# run: bash scripts/fuzz.sh 3600. Skips (exit 0, one line) when clang++ is not installed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
cxx="${CLANGXX:-$(command -v clang++ || command -v clang++-14 || true)}"
if [ -z "$cxx" ]; then
    echo "fuzz: clang++ not found (apt-get install clang libclang-rt-14-dev); decoder fuzzing skipped"
    exit 0
fi
out=build/fuzz
mkdir -p "$out/corpus"
flags=(-std=c++20 -O1 -g -I. -Itests $(pkg-config --cflags libpng libjpeg))
libs=($(pkg-config --libs libpng libjpeg))
"$cxx" "${flags[@]}" -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
    fuzz/ImageDecoder_fuzz.cpp engine/textures/ImageDecoder.cpp engine/base/Log.cpp \
    "${libs[@]}" -o "$out/image_decoder_fuzz"
"$cxx" "${flags[@]}" fuzz/seeds.cpp tests/support/ImageFixtures.cpp "${libs[@]}" -lz \
    -o "$out/image_decoder_seeds"
"$out/image_decoder_seeds" "$out/corpus"
echo "fuzz: image decoder for ${seconds} s"
cd "$out"
./image_decoder_fuzz -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 corpus
