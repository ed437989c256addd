#!/usr/bin/env bash
# Plays the first minute of Mendova like a new user, in a real X window with real X input:
# splash -> tap play -> main menu intro -> tap the sound button -> Escape quits with 0.
#
#   window_test.sh path/to/mendova [resource-dir]
#
# Starts its own Xvfb (skips with 77 when Xvfb is missing or cannot start), drives the
# window with xdotool and reads the window's pixels with xwd; pictures are compared by
# the mean colour of boxes (region.py), never pixel by pixel. Every wait is bounded.
# Pictures of each step are left in $E2E_ARTIFACTS (default: ./e2e_window-artifacts).
# The box variables (X Y W H) are split into words on purpose; cleanup runs from a trap.
# shellcheck disable=SC2086,SC2317,SC2015
set -u

SKIP=77
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
GAME="${1:-}"
RES="${2:-}"
ARTIFACTS="${E2E_ARTIFACTS:-$PWD/e2e_window-artifacts}"

log() { printf 'e2e_window: %s\n' "$*"; }

[ -n "$GAME" ] && [ -x "$GAME" ] || { log "FAIL: usage: window_test.sh path/to/mendova [resource-dir]"; exit 1; }
GAME="$(cd "$(dirname "$GAME")" && pwd)/$(basename "$GAME")"
if [ -z "$RES" ]; then
    # The build puts the generated pictures in <build>/resources; the binary is <build>/host/desktop/mendova.
    RES="$(cd "$(dirname "$GAME")/../.." && pwd)/resources"
fi

if ! command -v Xvfb >/dev/null 2>&1; then
    log "SKIP: Xvfb is not installed (apt-get install xvfb, or scripts/deps.sh)"
    exit $SKIP
fi
for tool in xdotool xwd python3 timeout setsid; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        log "FAIL: '$tool' is missing (apt-get install xdotool x11-apps python3; see scripts/deps.sh)"
        exit 1
    fi
done
for picture in play_portrait.png splash_kivora_landscape.png main_sound_on.png main_sound_off.png; do
    [ -f "$RES/$picture" ] || { log "FAIL: $RES/$picture is missing (build the mendova_assets target)"; exit 1; }
done

WORK="$(mktemp -d "${TMPDIR:-/tmp}/mendova-e2e.XXXXXX")"
XVFB_PID=""
GAME_PID=""
WATCHDOG_PID=""
RESULT=1

cleanup() {
    local rc=$?
    trap - EXIT INT TERM HUP
    if [ -n "$GAME_PID" ]; then # the game runs in its own process group
        { kill -KILL -- "-$GAME_PID" || kill -KILL "$GAME_PID"; wait "$GAME_PID"; } >/dev/null 2>&1
    fi
    if [ -n "$XVFB_PID" ] && kill -0 "$XVFB_PID" 2>/dev/null; then
        kill -TERM "$XVFB_PID" 2>/dev/null
        for _ in $(seq 20); do kill -0 "$XVFB_PID" 2>/dev/null || break; sleep 0.1; done
        kill -KILL "$XVFB_PID" 2>/dev/null
    fi
    [ -n "$WATCHDOG_PID" ] && kill "$WATCHDOG_PID" 2>/dev/null
    wait 2>/dev/null
    if [ -d "$WORK" ]; then
        rm -rf "$ARTIFACTS" && mkdir -p "$ARTIFACTS"
        for f in "$WORK"/*.xwd "$WORK"/*.png "$WORK"/game.stderr "$WORK"/fallback.stderr "$WORK"/xvfb.log; do
            [ -f "$f" ] || continue
            if [ "${f%.xwd}" != "$f" ] && command -v convert >/dev/null 2>&1; then
                convert "xwd:$f" "$ARTIFACTS/$(basename "${f%.xwd}").png" 2>/dev/null || cp "$f" "$ARTIFACTS/"
            else
                cp "$f" "$ARTIFACTS/"
            fi
        done
        rm -rf "$WORK"
    fi
    exit "$rc"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

fail() {
    log "FAIL: $*"
    if [ -f "$WORK/game.stderr" ]; then
        log "last lines of the game's stderr:"
        grep -v 'ScaleMyViewTopAds' "$WORK/game.stderr" | tail -n 30 | sed 's/^/    /'
    fi
    log "pictures of each step: $ARTIFACTS"
    exit 1
}

# ---------------------------------------------------------------- pictures ----------
# mean FILE X Y W H -> "R G B"
mean() { python3 "$HERE/region.py" "$@"; }
# dist "R G B" "R G B" -> the largest channel difference, rounded
dist() { awk -v a="$1" -v b="$2" 'BEGIN { if (split(a, p, " ") != 3 || split(b, q, " ") != 3) { print 999; exit }
    m = 0;
    for (i = 1; i <= 3; i++) { d = p[i] - q[i]; if (d < 0) d = -d; if (d > m) m = d } printf "%d\n", m + 0.5 }'; }
# brightest "R G B" -> the largest channel
brightest() { awk -v a="$1" 'BEGIN { split(a, p, " "); m = p[1]; if (p[2] > m) m = p[2]; if (p[3] > m) m = p[3];
    printf "%d\n", m + 0.5 }'; }
# screenshot_written N: waits (bounded) until the game logs that mendova-screenshot-N.png is complete
screenshot_written() {
    local _
    for _ in $(seq 50); do
        grep -q "screenshot written to mendova-screenshot-$1.png" "$WORK/game.stderr" 2>/dev/null &&
            [ -s "$WORK/run/mendova-screenshot-$1.png" ] && return 0
        sleep 0.1
    done
    return 1
}
# capture NAME: dumps the game window into $WORK/NAME.xwd
capture() { timeout 10 xwd -silent -id "$WIN" -out "$WORK/$1.xwd" 2>/dev/null; }

# Window pixels (1024x768 window, origin top-left) of the boxes the test looks at.
# The play sprite (240x100) is centred at (538, 565); the box is on its green, left of the arrow.
PLAY_BOX="478 550 40 30"
PLAY_IN_SPRITE="60 35 40 30"
# Plain background of the splash, away from the sprite and the logo card.
BG_BOX="40 600 60 40"
# The sound button (110x110) is centred at (75, 193) once the intro is over; the box is its
# lower middle, blue when the sound is on and grey when it is off.
SOUND_BOX="60 218 30 16"
SOUND_IN_SPRITE="40 80 30 16"
SOUND_CLICK="75 193"
# A band across the top of the window (sky in the menu, warm gradient on the splash).
TOP_BOX="312 20 400 100"
# Tolerance of "the same colour" (largest channel difference) and of "clearly different".
SAME=24
DIFFERENT=48

# ---------------------------------------------------------------- X server ----------
mkfifo "$WORK/displayfd" || fail "cannot make a fifo in $WORK"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$WORK/displayfd" >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
# If this script is killed without a chance to clean up, the watchdog takes the server down.
( trap '' HUP; while kill -0 $$ 2>/dev/null; do sleep 1; done; kill -KILL "$XVFB_PID" 2>/dev/null ) \
    >/dev/null 2>&1 &
WATCHDOG_PID=$!

DISPLAY_NUMBER=""
if ! read -r -t 10 DISPLAY_NUMBER <"$WORK/displayfd" || [ -z "$DISPLAY_NUMBER" ]; then
    log "xvfb log:"; sed 's/^/    /' "$WORK/xvfb.log"
    log "SKIP: Xvfb could not start a display"
    exit $SKIP
fi
export DISPLAY=":$DISPLAY_NUMBER"
ready=0
for _ in $(seq 50); do
    if timeout 5 xdotool getmouselocation >/dev/null 2>&1; then ready=1; break; fi
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.2
done
if [ $ready -ne 1 ]; then
    log "xvfb log:"; sed 's/^/    /' "$WORK/xvfb.log"
    log "SKIP: Xvfb on $DISPLAY does not accept connections"
    exit $SKIP
fi
log "Xvfb is up on $DISPLAY"

# ---------------------------------------------------------------- the game ----------
if [ -n "${LSAN_OPTIONS:-}" ]; then
    # A suppressions file that does not exist makes LeakSanitizer stop the process.
    supp="$(printf '%s' "$LSAN_OPTIONS" | sed -n 's/.*suppressions=\([^:]*\).*/\1/p')"
    if [ -n "$supp" ] && [ ! -f "$supp" ]; then
        log "note: $supp does not exist; running without leak suppressions"
        LSAN_OPTIONS="$(printf '%s' "$LSAN_OPTIONS" | sed 's/suppressions=[^:]*:\{0,1\}//')"
    fi
fi
# E2E_GAME_PRELOAD (sanitizer builds): a library preloaded into the game alone, see keep_loaded.c.
preload=()
if [ -n "${E2E_GAME_PRELOAD:-}" ]; then
    [ -f "$E2E_GAME_PRELOAD" ] || fail "E2E_GAME_PRELOAD=$E2E_GAME_PRELOAD does not exist (build the default target, or mendova_e2e_keep_loaded)"
    # The preloaded library comes before the ASan runtime in the load order; that is intended.
    preload=(LD_PRELOAD="$E2E_GAME_PRELOAD" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0")
fi
mkdir -p "$WORK/home" "$WORK/run"
START=$SECONDS
(
    cd "$WORK/run" || exit 1
    exec setsid env HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" XDG_DATA_HOME="$WORK/home/.local/share" \
        SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "${preload[@]}" \
        "$GAME" --size 1024x768 --seed 1 --offline >"$WORK/game.stdout" 2>"$WORK/game.stderr"
) &
GAME_PID=$!

WIN="$(timeout 15 xdotool search --sync --onlyvisible --name '^Mendova$' 2>/dev/null | head -n 1)"
[ -n "$WIN" ] || fail "no visible window named Mendova within 15 s"
timeout 5 xdotool windowmove --sync "$WIN" 0 0 >/dev/null 2>&1 || true
geometry="$(timeout 5 xdotool getwindowgeometry "$WIN" 2>/dev/null)"
size="$(printf '%s\n' "$geometry" | sed -n 's/.*Geometry: *\([0-9]*x[0-9]*\).*/\1/p')"
[ "$size" = "1024x768" ] || fail "the window is '$size', not 1024x768: $geometry"
log "window $WIN: $(printf '%s' "$geometry" | tr -s ' \n' ' ')"

# ---------------------------------------------------------------- splash ------------
want_play="$(mean "$RES/play_portrait.png" $PLAY_IN_SPRITE)" || fail "cannot read play_portrait.png"
want_bg="$(mean "$RES/splash_kivora_landscape.png" $BG_BOX)" || fail "cannot read splash_kivora_landscape.png"
splash_ok=0
play=none bg=none splash_sound=none splash_top=none
deadline=$((SECONDS + 20))
while [ $SECONDS -lt $deadline ]; do
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game exited during start-up"
    if capture splash; then
        boxes="$(mean "$WORK/splash.xwd" $PLAY_BOX $BG_BOX $SOUND_BOX $TOP_BOX)" || fail "cannot read the window dump"
        play="$(sed -n 1p <<<"$boxes")"; bg="$(sed -n 2p <<<"$boxes")"
        splash_sound="$(sed -n 3p <<<"$boxes")"; splash_top="$(sed -n 4p <<<"$boxes")"
        if [ "$(dist "$play" "$want_play")" -le $SAME ] && [ "$(dist "$bg" "$want_bg")" -le $SAME ]; then
            splash_ok=1
            break
        fi
    fi
    sleep 0.25
done
[ $splash_ok -eq 1 ] || fail "the splash did not show within 20 s: play box $play (play_portrait.png: $want_play), background box $bg (splash picture: $want_bg)"
[ "$(dist "$play" "$bg")" -ge $DIFFERENT ] || fail "the play sprite ($play) does not stand out from the background ($bg)"
[ "$(brightest "$bg")" -ge 40 ] && [ "$(brightest "$splash_top")" -ge 40 ] || fail "the splash is black"
log "splash shows: play sprite $play, background $bg"

# The game's own screenshot key (software renderer) writes mendova-screenshot-1.png.
timeout 5 xdotool mousemove --window "$WIN" 900 700 >/dev/null 2>&1
timeout 5 xdotool windowfocus "$WIN" >/dev/null 2>&1 || true
timeout 5 xdotool key F12 >/dev/null 2>&1 || fail "xdotool cannot send F12"
shot="$WORK/run/mendova-screenshot-1.png"
screenshot_written 1 || fail "F12 wrote no mendova-screenshot-1.png"
cp "$shot" "$WORK/f12-splash.png"
shot_play="$(mean "$shot" $PLAY_BOX)" || fail "cannot read mendova-screenshot-1.png"
[ "$(dist "$shot_play" "$want_play")" -le $SAME ] || fail "the F12 screenshot has no play sprite: $shot_play (want $want_play)"
log "F12 screenshot written; its play sprite $shot_play"

# ---------------------------------------------------------------- main menu ---------
read -r px py _ _ <<<"$PLAY_BOX"
timeout 5 xdotool mousemove --window "$WIN" $((px + 20)) $((py + 15)) click 1 >/dev/null 2>&1 || fail "xdotool cannot click"
clicked=$SECONDS
want_on="$(mean "$RES/main_sound_on.png" $SOUND_IN_SPRITE)" || fail "cannot read main_sound_on.png"
want_off="$(mean "$RES/main_sound_off.png" $SOUND_IN_SPRITE)" || fail "cannot read main_sound_off.png"
# The intro runs 6.4 s of game time; the sound button slides in last. The menu is there when
# the sound box shows one of the two button pictures in two captures in a row.
state=""
previous=""
sound=none
while [ $((SECONDS - clicked)) -lt 30 ]; do
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game exited after the play tap"
    sleep 0.4
    capture menu || continue
    sound="$(mean "$WORK/menu.xwd" $SOUND_BOX)" || fail "cannot read the window dump"
    now=""
    [ "$(dist "$sound" "$want_on")" -le $SAME ] && now=on
    [ "$(dist "$sound" "$want_off")" -le $SAME ] && now=off
    if [ -n "$now" ] && [ "$now" = "$previous" ]; then state=$now; break; fi
    previous=$now
done
[ -n "$state" ] || fail "no sound button at $SOUND_CLICK $((SECONDS - clicked)) s after the play tap: box $sound (on: $want_on, off: $want_off)"
menu_top="$(mean "$WORK/menu.xwd" $TOP_BOX)"
[ "$(dist "$sound" "$splash_sound")" -ge $DIFFERENT ] || fail "the sound box did not change from the splash ($splash_sound -> $sound)"
[ "$(dist "$menu_top" "$splash_top")" -ge $DIFFERENT ] || fail "the top of the window did not change from the splash ($splash_top -> $menu_top)"
log "main menu shows after about $((SECONDS - clicked)) s: sound button $state ($sound), top band $splash_top -> $menu_top"
timeout 5 xdotool key F12 >/dev/null 2>&1
screenshot_written 2 && cp "$WORK/run/mendova-screenshot-2.png" "$WORK/f12-menu.png"

# ---------------------------------------------------------------- sound button ------
if [ "$state" = on ]; then expect=off; want="$want_off"; else expect=on; want="$want_on"; fi
read -r cx cy <<<"$SOUND_CLICK"
timeout 5 xdotool mousemove --window "$WIN" "$cx" "$cy" click 1 >/dev/null 2>&1 || fail "xdotool cannot click"
toggled=0
after=none
deadline=$((SECONDS + 8))
while [ $SECONDS -lt $deadline ]; do
    sleep 0.2
    capture sound || continue
    after="$(mean "$WORK/sound.xwd" $SOUND_BOX)" || fail "cannot read the window dump"
    if [ "$(dist "$after" "$want")" -le $SAME ]; then toggled=1; break; fi
done
[ $toggled -eq 1 ] || fail "the sound button did not turn $expect: box $sound -> $after (want $want)"
[ "$(dist "$after" "$sound")" -ge $DIFFERENT ] || fail "the sound button barely changed: $sound -> $after"
log "sound button turned $expect: $sound -> $after"

# ---------------------------------------------------------------- back key ----------
timeout 5 xdotool windowfocus "$WIN" >/dev/null 2>&1 || true
timeout 5 xdotool key Escape >/dev/null 2>&1 || fail "xdotool cannot send Escape"
exited=0
for _ in $(seq 100); do
    kill -0 "$GAME_PID" 2>/dev/null || { exited=1; break; }
    sleep 0.1
done
[ $exited -eq 1 ] || fail "the game is still running 10 s after Escape on the main menu"
wait "$GAME_PID"
code=$?
GAME_PID=""
[ $code -eq 0 ] || fail "the game exited with code $code after Escape (want 0)"
if grep -q 'missing asset' "$WORK/game.stderr"; then
    grep 'missing asset' "$WORK/game.stderr" | sed 's/^/    /'
    fail "the game reported missing assets"
fi
grep -q '^analytics hit not sent: http://.*&cd=Helloworld&' "$WORK/game.stderr" ||
    fail "the main menu's analytics hit is not in the log"
log "Escape quit the game with code 0; no missing assets"
# The window draws as the phone does unless the renderer is chosen otherwise.
grep -q 'render: the window draws with OpenGL ES 2.0' "$WORK/game.stderr" "$WORK/game.stdout" ||
    fail "the window did not draw with OpenGL ES 2.0: $(grep -h 'render:' "$WORK/game.stderr" "$WORK/game.stdout" | head -n 3)"
log "drawn with $(grep -h -o 'OpenGL ES 2.0 (.*' "$WORK/game.stderr" "$WORK/game.stdout" | head -n 1)"

# ---------------------------------------------------------------- no GL ES ----------
# With no GL library to load (SDL made to take EGL, from a path that does not exist) the window
# falls back to SDL's software renderer, says so in one line and still draws the splash.
(
    cd "$WORK/run" || exit 1
    exec setsid env HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" XDG_DATA_HOME="$WORK/home/.local/share" \
        SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy SDL_VIDEO_X11_FORCE_EGL=1 \
        SDL_VIDEO_EGL_DRIVER=/nonexistent/libEGL.so.1 "${preload[@]}" \
        "$GAME" --size 1024x768 --seed 1 --offline >"$WORK/fallback.stdout" 2>"$WORK/fallback.stderr"
) &
GAME_PID=$!
WIN="$(timeout 15 xdotool search --sync --onlyvisible --name '^Mendova$' 2>/dev/null | head -n 1)"
[ -n "$WIN" ] || fail "no GL: no visible window named Mendova within 15 s"
timeout 5 xdotool windowmove --sync "$WIN" 0 0 >/dev/null 2>&1 || true
splash_ok=0
deadline=$((SECONDS + 20))
while [ $SECONDS -lt $deadline ]; do
    kill -0 "$GAME_PID" 2>/dev/null || fail "no GL: the game exited during start-up"
    if capture fallback; then
        play="$(mean "$WORK/fallback.xwd" $PLAY_BOX)" || fail "cannot read the window dump"
        if [ "$(dist "$play" "$want_play")" -le $SAME ]; then splash_ok=1; break; fi
    fi
    sleep 0.25
done
[ $splash_ok -eq 1 ] || fail "no GL: the splash did not show within 20 s (play box $play, want $want_play)"
timeout 5 xdotool windowfocus "$WIN" >/dev/null 2>&1 || true
timeout 5 xdotool key Escape >/dev/null 2>&1 || fail "xdotool cannot send Escape"
for _ in $(seq 100); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
wait "$GAME_PID"
code=$?
GAME_PID=""
[ $code -eq 0 ] || fail "no GL: the game exited with code $code after Escape (want 0)"
lines="$(cat "$WORK/fallback.stderr" "$WORK/fallback.stdout" | grep -c 'render: no OpenGL ES 2.0 context')"
[ "$lines" -eq 1 ] || fail "no GL: $lines lines say the window fell back to software (want 1)"
log "no GL: the window fell back to SDL's software renderer with one line and drew the splash"
log "PASS in $((SECONDS - START)) s"
RESULT=0
exit $RESULT
