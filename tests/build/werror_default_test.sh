#!/usr/bin/env bash
# A plain configure leaves warnings as warnings (a user's compiler may warn where ours does
# not); the test command turns them into errors.
#   werror_default_test.sh SOURCE_DIR
set -u
SRC="$1"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/mendova-werror.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
fail() { echo "werror_default: FAIL: $*"; exit 1; }

cmake -S "$SRC" -B "$WORK" >"$WORK/configure.log" 2>&1 || { cat "$WORK/configure.log"; fail "a plain configure failed"; }
grep -qx 'MENDOVA_WERROR:BOOL=OFF' "$WORK/CMakeCache.txt" || fail "a plain configure sets $(grep '^MENDOVA_WERROR' "$WORK/CMakeCache.txt")"
if grep -rq --include=flags.make --include=build.ninja -e '-Werror' "$WORK"; then
    fail "a plain configure compiles with -Werror"
fi
grep -Eq '^[^#]*cmake --preset [^|]*-DMENDOVA_WERROR=ON' "$SRC/scripts/test.sh" ||
    fail "scripts/test.sh does not configure with -DMENDOVA_WERROR=ON"
echo "werror_default: PASS"
