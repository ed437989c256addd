#!/usr/bin/env bash
# With a DISPLAY that names no X server (or a video driver that shows nothing) the game says so
# in one line and exits 1, instead of running invisibly for ever.
#   no_x_server_test.sh path/to/mendova
set -u
GAME="$1"
fail() { echo "no_x_server: FAIL: $*"; exit 1; }

# A display number no X server listens on.
n=917
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done

WORK="$(mktemp -d "${TMPDIR:-/tmp}/mendova-nox.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
run() { # run NAME ENV...: the game with ENV, bounded; its exit code and stderr in $WORK
    local name="$1"; shift
    env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER HOME="$WORK" XDG_CONFIG_HOME="$WORK" \
        SDL_AUDIODRIVER=dummy "$@" timeout 30 "$GAME" --size 640x480 \
        >"$WORK/$name.out" 2>"$WORK/$name.err"
    echo $? >"$WORK/$name.rc"
}
check() { # check NAME WHAT
    local rc lines
    rc="$(cat "$WORK/$1.rc")"
    lines="$(wc -l <"$WORK/$1.err")"
    [ "$rc" -ne 124 ] || fail "$2: the game was still running after 30 s"
    [ "$rc" -eq 1 ] || fail "$2: exit code $rc (want 1); stderr: $(cat "$WORK/$1.err")"
    [ "$lines" -eq 1 ] || fail "$2: $lines lines on stderr (want one): $(cat "$WORK/$1.err")"
    grep -q '^mendova: cannot open the display .*mendova --headless --script FILE' "$WORK/$1.err" ||
        fail "$2: unexpected message: $(cat "$WORK/$1.err")"
    echo "no_x_server: $2: $(cat "$WORK/$1.err")"
}

run nox DISPLAY=":$n"
check nox "DISPLAY=:$n"
run offscreen DISPLAY=":$n" SDL_VIDEODRIVER=offscreen
check offscreen "SDL_VIDEODRIVER=offscreen"
echo "no_x_server: PASS"
