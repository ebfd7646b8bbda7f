#!/usr/bin/env bash
# End to end: make the medium, install from it with `setup --unattended` into a
# temporary HOME and prefix, build crosswords with the installed brisvane-cli
# (no environment variable pointing anywhere), then uninstall with the
# installed UnInst.exe and check that only the user's crosswords stay.
#   tests/setup/medium_e2e.sh BUILD_DIR
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(cd "${1:?usage: medium_e2e.sh BUILD_DIR}" && pwd)
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

MEDIUM_LANGUAGES=es "$ROOT/scripts/make-medium.sh" "$BUILD" "$T/medium" >/dev/null
# A clean environment: only PATH and HOME, as a fresh user has.
run() { env -i PATH=/usr/bin:/bin HOME="$T/home" "$@"; }

run "$T/medium/setup" --unattended --prefix "$T/prefix" >"$T/install.log" || fail "setup --unattended: $(tail -3 "$T/install.log")"
R="$T/prefix/Tornquil"
for f in UnInst.inf UnInst.exe Brisvane/brisvane-cli Brisvane/W5E.ini Brisvane/Model1.skb Dic/sp341mil.dic \
         share/brisvane/help/index.html; do
  [ -e "$R/$f" ] || fail "$R/$f was not installed"
done
[ -f "$T/home/.local/share/applications/Crucigrama/Brisvane.desktop" ] || fail "no menu entry"
[ -f "$T/home/.local/share/fonts/techncln.ttf" ] || fail "no font"
grep -q "^Dictionary=$R/Dic" "$R/Brisvane/W5E.ini" || fail "W5E.ini lacks the dictionary line"

# From the installed folder, as the menu entry starts it: the settings file there.
(cd "$R/Brisvane" && run ./brisvane-cli build Model1.skb -n 2 --seed 7) >"$T/build.log" 2>&1 \
  || fail "brisvane-cli build: $(tail -3 "$T/build.log")"
# From elsewhere, with a model of the installed templates: the registry store finds the rest.
(cd "$T" && run "$R/Brisvane/brisvane-cli" build "$R/Brisvane/Skabelon/Model2.skb" -n 1 --seed 7) >>"$T/build.log" 2>&1 \
  || fail "brisvane-cli build from elsewhere: $(tail -3 "$T/build.log")"
n=$(find "$R/Magasin" -name 'x*' -type f | wc -l)
[ "$n" -eq 3 ] || fail "expected 3 crosswords in $R/Magasin, found $n"

run "$R/UnInst.exe" >"$T/uninstall.log" || fail "uninstall: $(tail -3 "$T/uninstall.log")"
left=$(cd "$R" && find . -type f | sort)
[ "$left" = "$(cd "$R" && find ./Magasin -name 'x*' -type f | sort)" ] || fail "uninstall left: $left"
[ ! -e "$T/home/.local/share/applications/Crucigrama" ] || fail "the menu group stayed"
! grep -q "W5.Application" "$T/home/.config/brisvane/registry.ini" || fail "registry values stayed"
echo "1 passed, 0 failed"
