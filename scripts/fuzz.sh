#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer + UndefinedBehaviorSanitizer) and runs
# them side by side for SECONDS each (default 60), seeded from fuzz/seeds, the regression rows
# and the generated assets. The corpus grows in build/fuzz/corpus/NAME between runs; a finding
# is written to build/fuzz/findings/NAME/ and makes the script fail.
#   bash scripts/fuzz.sh [SECONDS] [NAME...]      NAME: particles script settings banner image
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
names=("$@")
[ ${#names[@]} -gt 0 ] || names=(particles script settings banner image)
if ! command -v clang++ >/dev/null; then
    echo "fuzz: clang++ not found; skipped (apt-get install clang libclang-rt-14-dev)"
    exit 0
fi
targets=()
for name in "${names[@]}"; do targets+=("fuzz_$name"); done
cmake --preset fuzz -DMENDOVA_WERROR=OFF >/dev/null
cmake --build --preset fuzz -j "${MENDOVA_JOBS:-6}" --target "${targets[@]}" mendova_assets >/dev/null
out=build/fuzz
pids=()
for name in "${names[@]}"; do
    corpus=$out/corpus/$name findings=$out/findings/$name
    mkdir -p "$corpus" "$findings"
    seeds=(fuzz/regressions/$name)
    [ -d fuzz/seeds/$name ] && seeds+=(fuzz/seeds/$name)
    if [ "$name" = particles ]; then
        mkdir -p $out/seeds/particles
        cp $out/resources/*.plist $out/seeds/particles/
        seeds+=($out/seeds/particles)
    fi
    if [ "$name" = image ]; then
        # The smallest generated pictures: every kind the game ships, quick to mutate.
        mkdir -p $out/seeds/image
        ls -S $out/resources/*.png $out/resources/*.jpg 2>/dev/null | tail -n 24 |
            xargs -r cp -t $out/seeds/image/
        seeds+=($out/seeds/image)
    fi
    # -rss_limit_mb: no input may make the game take more memory than this.
    "$out/fuzz/fuzz_$name" "$corpus" "${seeds[@]}" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -artifact_prefix="$findings/" -print_final_stats=1 \
        >"$out/fuzz-$name.log" 2>&1 &
    pids+=($!)
done
status=0
for i in "${!names[@]}"; do
    name=${names[$i]}
    if wait "${pids[$i]}"; then
        runs=$(awk '/stat::number_of_executed_units/ {print $2}' "$out/fuzz-$name.log")
        echo "fuzz $name: ${runs:-?} runs in ${seconds} s, no finding"
    else
        status=1
        echo "fuzz $name: FINDING, see $out/fuzz-$name.log and $out/findings/$name/"
        tail -n 30 "$out/fuzz-$name.log"
    fi
done
exit $status
