#!/usr/bin/env bash
# The longest gap between two frames of the real window under Xvfb, against the 33 ms a frame
# may take at 30 fps, over two runs:
#  - a scripted tour of scene changes (splash, main menu, help, main menu, lobby, a patient let
#    in and laid in bed, a treatment, back to a new lobby, the bag, back to a new lobby, back to
#    the main menu, quit), with the allocations per frame of the whole process and its CPU per
#    frame in the lobby;
#  - the autoplay bot (--demo) playing for DEMO_SECONDS (default 150; 0 skips it) once for each
#    seed in DEMO_SEEDS (default 1): treatments to their reward screen, the bag and decorations,
#    listing the screens it reached. DEMO_SEEDS="2 3 4 7 8" reaches eleven of the treatments.
#   bash bench/frame_gaps.sh [path/to/mendova]   (default: the release build)
set -euo pipefail
cd "$(dirname "$0")/.."
game="$(realpath "${1:-build/release/host/desktop/mendova}")"
work="$(mktemp -d)"
xvfb=""
gamepid=""
cleanup() {
    [ -n "$gamepid" ] && kill "$gamepid" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
cc -shared -fPIC -O2 -o "$work/present_gaps.so" bench/present_gaps.c -ldl

mkfifo "$work/displayfd"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/displayfd" >"$work/xvfb.log" 2>&1 &
xvfb=$!
read -r -t 10 number <"$work/displayfd"
export DISPLAY=":$number"
mkdir -p "$work/home"
(cd "$work" && exec env HOME="$work/home" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
    MENDOVA_PRESENT_LOG="$work/presents" LD_PRELOAD="$work/present_gaps.so" \
    "$game" --size 1024x768 --seed 1 --offline >"$work/game.log" 2>&1) &
gamepid=$!
win="$(timeout 15 xdotool search --sync --onlyvisible --name '^Mendova$' | head -n 1)"
xdotool windowmove --sync "$win" 0 0
# click X Y: design point (origin bottom left) in the 1024 x 768 window
click() { xdotool mousemove --window "$win" "$1" $((768 - $2)) click 1; }
key() { xdotool key --window "$win" "$1"; }
sleep 2
click 538 203; sleep 7      # splash -> main menu (and its intro)
click 928 578; sleep 2      # -> help
key Escape; sleep 7         # -> a new main menu (and its intro)
click 705 145; sleep 2      # -> lobby
# CPU of the game over a stretch of lobby frames (a patient walking in), from /proc.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$gamepid/stat"; }
click 200 450; sleep 0.5    # a patient in
lobby_from=$(tail -n 1 "$work/presents" | cut -d' ' -f1)
ticks_from=$(cpu_ticks)
sleep 4
ticks_to=$(cpu_ticks)
lobby_to=$(tail -n 1 "$work/presents" | cut -d' ' -f1)
sleep 1
click 742 263; sleep 1      # the seated patient to bed 0 (the view scrolls to its room)
click 276 220; sleep 3      # the patient in bed -> a treatment
key Escape; sleep 2         # -> a new lobby
click 905 245; sleep 2      # -> the bag
key Escape; sleep 2         # -> a new lobby
key Escape; sleep 2         # -> a new main menu
key Escape                  # quit
for _ in $(seq 50); do kill -0 "$gamepid" 2>/dev/null || break; sleep 0.1; done
gamepid=""
grep -q "character selection" "$work/game.log" || echo "note: the tour did not reach a treatment"
awk 'NR > 5 { gap = $1 - last; if (gap > worst) worst = gap } { last = $1 }
     END { printf "frames %d, longest gap %.1f ms, ratio to 33 ms %.2f\n", NR, worst, worst / 33 }' \
    "$work/presents"
# Where the slow frames were, in seconds since the first frame (the tour's steps are above).
awk 'NR == 1 { first = $1 } NR > 5 && $1 - last > 33 { printf " %.1fs:%.0fms", (last - first) / 1000, $1 - last }
     { last = $1 } END { print "" }' "$work/presents" | sed 's/^/frames over 33 ms at/'
# Allocations per frame of the whole process (the fprintf of the log itself included): the
# median over the tour, and over the steady lobby seconds before the bag is opened.
sort -n -k2 "$work/presents" | awk '{ a[NR] = $2 } END { printf "allocations per frame (whole process, SDL and Mesa included): median %d, max %d\n", a[int((NR + 1) / 2)], a[NR] }'
awk -v from="$lobby_from" -v to="$lobby_to" -v ticks=$((ticks_to - ticks_from)) -v hz="$(getconf CLK_TCK)" \
    '$1 > from && $1 <= to { n++; s += $2 }
     END { if (n) printf "lobby: %.1f allocations per frame, %.2f ms of CPU per frame over %d frames\n", s / n, ticks * 1000 / hz / n, n }' \
    "$work/presents"

seconds="${DEMO_SECONDS:-150}"
[ "$seconds" -gt 0 ] || exit 0
for seed in ${DEMO_SEEDS:-1}; do
    (cd "$work" && exec env HOME="$work/home" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
        MENDOVA_PRESENT_LOG="$work/demo_presents" LD_PRELOAD="$work/present_gaps.so" \
        timeout -s INT "$seconds" "$game" --size 1024x768 --seed "$seed" --offline --demo \
        >"$work/demo.log" 2>&1) || true
    echo "autoplay bot, seed $seed, for $seconds s, screens reached (times entered):" \
        "$(grep -o 'cd=[A-Za-z_]*' "$work/demo.log" | sort | uniq -c | awk '{ printf " %s %d", substr($2, 4), $1 }')"
    awk 'NR > 5 { gap = $1 - last; if (gap > worst) worst = gap } { last = $1 }
         END { printf "bot: frames %d, longest gap %.1f ms, ratio to 33 ms %.2f\n", NR, worst, worst / 33 }' \
        "$work/demo_presents"
    awk 'NR == 1 { first = $1 } NR > 5 && $1 - last > 33 { printf " %.1fs:%.0fms", (last - first) / 1000, $1 - last }
         { last = $1 } END { print "" }' "$work/demo_presents" | sed 's/^/bot: frames over 33 ms at/'
    rm -f "$work/demo_presents"
done
