#!/usr/bin/env bash
# Installs the game into a temporary prefix as a distribution would, checks what lands where
# (binary, assets and font, desktop entry, icon, AppStream metainfo, manual page), moves the
# prefix elsewhere and plays the installed binary headless: it must find its assets through
# its own location, with no build path.
#   install_test.sh BUILD_DIR
set -u
BUILD="$1"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/mendova-install.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
fail() { echo "install: FAIL: $*"; exit 1; }
ID=com.tolvane.mendova

cmake --install "$BUILD" --prefix "$WORK/prefix" >"$WORK/install.log" 2>&1 ||
    { cat "$WORK/install.log"; fail "cmake --install failed"; }
P="$WORK/prefix"
for f in bin/mendova share/mendova/manifest.json share/mendova/main_bg.jpg \
    "share/applications/$ID.desktop" "share/icons/hicolor/256x256/apps/$ID.png" \
    "share/metainfo/$ID.metainfo.xml" share/man/man6/mendova.6; do
    [ -s "$P/$f" ] || fail "$f is not installed"
done
[ -x "$P/bin/mendova" ] || fail "bin/mendova is not executable"
ls "$P"/share/mendova/*.otf >/dev/null 2>&1 || fail "no font in share/mendova"
[ ! -e "$P/share/mendova/.artgen.stamp" ] || fail "the build stamp is installed"

desktop-file-validate "$P/share/applications/$ID.desktop" || fail "the desktop entry does not validate"
grep -qx 'Categories=Game;KidsGame;' "$P/share/applications/$ID.desktop" || fail "desktop entry categories"
grep -qx "Icon=$ID" "$P/share/applications/$ID.desktop" || fail "desktop entry icon"
appstreamcli validate --no-net "$P/share/metainfo/$ID.metainfo.xml" || fail "the metainfo does not validate"
grep -qF -- '\-\-analytics' "$P/share/man/man6/mendova.6" || fail "the manual page does not come from --help"

# Played from a prefix that has moved: only the binary's own location can lead to the assets.
mv "$P" "$WORK/moved"
P="$WORK/moved"
printf 'tap 538 203\nwait 1\ndump\n' >"$WORK/script"
play() { # play OUT: the installed game headless; its dump in OUT
    env HOME="$WORK" XDG_CONFIG_HOME="$WORK/config" timeout 60 "$P/bin/mendova" --headless \
        --seed 1 --script "$WORK/script" >"$1" 2>"$1.err"
}
play "$WORK/dump" || { cat "$WORK/dump.err"; fail "the installed game did not play its script"; }
! grep -q 'no generated asset set' "$WORK/dump.err" || fail "the installed game found no assets: $(cat "$WORK/dump.err")"
python3 - "$WORK/dump" <<'PY' || fail "the installed game's dump is not the main menu with its art"
import json, sys
dump = json.loads(open(sys.argv[1]).readline())
def images(node):
    yield node.get("image")
    for child in node.get("children", []):
        yield from images(child)
missing = [line for line in dump["log"] if "missing asset" in line or "no generated asset" in line]
assert dump["running"] == "HelloWorld", dump["running"]
assert not missing, missing
assert "main_bg.jpg" in set(images(dump["nodes"])), "no main_bg.jpg"
PY
# The same binary without its share/mendova finds nothing: it never reaches back to the build.
mv "$P/share/mendova" "$WORK/hidden"
play "$WORK/dump2"
cat "$WORK/dump2" "$WORK/dump2.err" | grep -q 'no generated asset set' || fail "without share/mendova the game still found assets"
echo "install: PASS"
