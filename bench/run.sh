#!/usr/bin/env bash
# Builds the release preset and runs every benchmark, printing each figure as a ratio against
# its baseline from the same run:
#   - instructions per game frame (callgrind) against a bare loop writing the same visible
#     quads' vertices, for the main menu intro, the lobby with four patients, the dental finish
#     and the complete screen burst;
#   - the software device against a bare loop of the same SDL copies (same blend modes), and
#     against the previous way of drawing (unculled triangle fans, all blended);
#   - heap allocations per steady frame (ours: operator new; all: malloc, SDL included);
#   - the main loop benchmarks;
#   - the longest frame gap over a scripted tour in a real window under Xvfb (bench/frame_gaps.sh).
# Usage: bash bench/run.sh [FRAMES]   (frames per callgrind measurement, default 120)
# MENDOVA_BASELINE_GAME=path/to/an/older/mendova runs the window tour with that build too, for
# the window's CPU per lobby frame against an earlier device.
set -euo pipefail
cd "$(dirname "$0")/.."
frames="${1:-120}"
cmake --preset release >/dev/null
cmake --build --preset release -j 6 --target render_bench mainloop_bench frame_instructions mendova >/dev/null
bin=build/release/bench
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

echo "== instructions per game frame (callgrind), game / bare vertex loop"
for moment in main_menu_intro lobby_four_patients dental_finish complete_burst; do
    declare -A ir=()
    for mode in game bare; do
        valgrind --tool=callgrind --callgrind-out-file="$work/cg.$mode" --collect-atstart=no \
            --toggle-collect=measuredFrames "$bin/frame_instructions" "$moment" "$mode" "$frames" \
            >"$work/out.$mode" 2>/dev/null
        ir[$mode]=$(callgrind_annotate "$work/cg.$mode" 2>/dev/null |
            awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1; exit }')
    done
    quads=$(sed -n 's/.*quads=\([0-9]*\).*/\1/p' "$work/out.game")
    awk -v m="$moment" -v g="${ir[game]}" -v b="${ir[bare]}" -v f="$frames" -v q="$quads" \
        'BEGIN { printf "%-22s game %8.0f  bare %7.0f instr/frame  ratio %.2f  (%s quads)\n", m, g / f, b / f, g / b, q }'
done

echo "== software device (time per frame)"
"$bin/render_bench" --benchmark_format=json --benchmark_min_time=0.5 >"$work/render.json" 2>/dev/null
python3 - "$work/render.json" <<'PY'
import json, sys
runs = {b["name"]: b for b in json.load(open(sys.argv[1]))["benchmarks"]}
for moment in ["main_menu_intro", "lobby_four_patients", "dental_finish", "complete_burst"]:
    d, bare, prev = (runs[f"{k}/{moment}"] for k in ("Device", "BareCopies", "PreviousDevice"))
    print(f"{moment:22s} device {d['cpu_time']:8.0f} us  vs bare copies {d['cpu_time'] / bare['cpu_time']:.2f}"
          f"  vs previous device {d['cpu_time'] / prev['cpu_time']:.3f}"
          f"  | quads {d['quads']:.0f} (previous {prev['quads']:.0f})"
          f"  | allocations/frame ours {d['new_per_frame']:.2f}, all {d['malloc_per_frame']:.1f}"
          f" (bare {bare['malloc_per_frame']:.1f})")
shot = runs["Screenshot/lobby_four_patients"]
print(f"lobby screenshot {shot['cpu_time'] / 1000:.1f} ms, ratio to the 15 ms goal {shot['cpu_time'] / 15000:.2f}")
PY

echo "== main loop"
"$bin/mainloop_bench" --benchmark_min_time=0.3 2>/dev/null | grep -E "^BM_"

echo "== longest frame gap at scene changes, real window under Xvfb"
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
    bash bench/frame_gaps.sh build/release/host/desktop/mendova
    if [ -n "${MENDOVA_BASELINE_GAME:-}" ]; then
        echo "-- the same tour with the baseline build $MENDOVA_BASELINE_GAME"
        bash bench/frame_gaps.sh "$MENDOVA_BASELINE_GAME"
    fi
else
    echo "skipped: needs Xvfb and xdotool (scripts/deps.sh)"
fi
