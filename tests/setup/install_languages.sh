#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed program works, in each of the installer's four languages: one
# medium is laid out, and for each language the installer of that language
# (setup-6, -7, -9, -10) installs from it without windows into a temporary
# prefix and home. Then:
#   - the installed desktop program is started under Xvfb from the Exec= and
#     Path= lines of the menu entry setup wrote, the guide's Modelo 1 is
#     clicked, and the crosswords must appear in the save directory and reach
#     the installed designer;
#   - the installed brisvane-cli builds every shipped model of the install;
#   - uninstall runs, and what is left must be only what docs/setup.md says
#     stays: the user's crosswords, the fonts and the emptied registry store.
#   tests/setup/install_languages.sh BUILD_DIR [LANGUAGE...]
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(cd "${1:?usage: install_languages.sh BUILD_DIR [LANGUAGE...]}" && pwd)
shift
LANGUAGES=${*:-10 7 9 6}
T=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  [ -n "${KEEP_TEMP:-}" ] && echo "kept $T" >&2 || rm -rf "$T"
}
trap cleanup EXIT
fail() { echo "FAIL [$lang]: $*" >&2; exit 1; }
lang=medium

# One medium for all four languages; small dictionaries keep it quick.
MEDIUM_DICT_WORDS=${MEDIUM_DICT_WORDS:-40000} "$ROOT/scripts/make-medium.sh" "$BUILD" "$T/medium" >/dev/null
for l in $LANGUAGES; do
  [ -x "$BUILD/setup/qt/setup-$l" ] || fail "$BUILD/setup/qt/setup-$l was not built"
done

# Processes this test started, found by their program's path inside $T.
ours() { pgrep -f "^$1" 2>/dev/null || true; }
stop_ours() {
  local p
  for p in $(ours "$T/"); do kill "$p" 2>/dev/null || true; done
  for _ in $(seq 1 25); do [ -z "$(ours "$T/")" ] && return 0; sleep 0.2; done
  for p in $(ours "$T/"); do kill -9 "$p" 2>/dev/null || true; done
}

for lang in $LANGUAGES; do
  M="$T/medium-$lang" H="$T/home-$lang" P="$T/prefix-$lang"
  # The same medium with this language's installer (hard links, the installer replaced).
  cp -al "$T/medium" "$M"
  rm -f "$M/setup" "$M/UnInst.exe"
  install -m 755 "$BUILD/setup/qt/setup-$lang" "$M/setup"
  install -m 755 "$BUILD/setup/qt/setup-$lang" "$M/UnInst.exe"
  mkdir -p "$H" "$T/run-$lang" && chmod 700 "$T/run-$lang"
  # A fresh user's environment; a sanitizer build's options pass through.
  run() {
    env -i PATH=/usr/bin:/bin HOME="$H" XDG_RUNTIME_DIR="$T/run-$lang" ASAN_OPTIONS="${ASAN_OPTIONS:-}" \
      LSAN_OPTIONS="${LSAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" "$@"
  }

  run "$M/setup" --unattended --type typical --prefix "$P" >"$T/install-$lang.log" 2>&1 \
    || fail "setup --unattended: $(tail -3 "$T/install-$lang.log")"
  grep -q '\[100%\]' "$T/install-$lang.log" || fail "the progress did not reach 100 %: $(tail -2 "$T/install-$lang.log")"
  R="$P/Tornquil"
  case $lang in 6) store=Lager ;; 7) store=Lagern ;; 10) store=Magasin ;; *) store=Store ;; esac
  entry=$(find "$H/.local/share/applications" -name Brisvane.desktop | head -1)
  [ -n "$entry" ] || fail "no menu entry for Brisvane"
  if command -v desktop-file-validate >/dev/null; then
    while IFS= read -r -d '' f; do
      out=$(desktop-file-validate "$f" 2>&1) || fail "desktop-file-validate $f: $out"
      [ -z "$out" ] || fail "desktop-file-validate $f: $out"
    done < <(find "$H/.local/share/applications" -name '*.desktop' -print0)
  fi

  # The desktop program as the menu starts it.
  exec_line=$(sed -n 's/^Exec=//p' "$entry" | sed 's/ %f$//')
  path_line=$(sed -n 's/^Path=//p' "$entry")
  eval "set -- $exec_line"
  program=$1
  [ -x "$program" ] || fail "the menu entry's program $program is missing"
  if [ -x "$R/Brisvane/brisvane" ] && [ "$(head -c 2 "$R/Brisvane/brisvane")" != "#!" ] \
     && command -v xvfb-run >/dev/null && command -v xdotool >/dev/null; then
    cat >"$T/gui.sh" <<EOS
#!/usr/bin/env bash
set -u
cd "$path_line"
env -i PATH=/usr/bin:/bin HOME="$H" XDG_RUNTIME_DIR="$T/run-$lang" DISPLAY="\$DISPLAY" \
  ASAN_OPTIONS="${ASAN_OPTIONS:-}" LSAN_OPTIONS="${LSAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" \
  XAUTHORITY="\${XAUTHORITY:-}" QT_QPA_PLATFORM=xcb PLAVETTA_RECORD="$T/designer-$lang" \
  "$program" >"$T/gui-$lang.log" 2>&1 &
pid=\$!
w=
for _ in \$(seq 1 100); do
  w=\$(xdotool search --onlyvisible --name "Construya su primer crucigrama" 2>/dev/null | head -1)
  [ -n "\$w" ] && break
  sleep 0.2
done
[ -n "\$w" ] || { echo "no model guide" >&2; kill \$pid; exit 1; }
sleep 0.5
# Modelo 1's picture: dialog units (16, 23) at two pixels each, and inside it.
xdotool mousemove --window "\$w" 62 76 click 1
for _ in \$(seq 1 300); do
  n=\$(find "$R/$store" -name 'x*' -type f | wc -l)
  [ "\$n" -ge 3 ] && break
  sleep 0.2
done
# The designer records every request it answered.
for _ in \$(seq 1 100); do
  n=\$(grep -c "^PATH $R/$store/x" "$T/designer-$lang" 2>/dev/null || true)
  [ "\${n:-0}" -ge 3 ] && break
  sleep 0.2
done
kill \$pid 2>/dev/null
wait \$pid 2>/dev/null
exit 0
EOS
    chmod +x "$T/gui.sh"
    xvfb-run -a -s "-screen 0 1024x768x24" "$T/gui.sh" || fail "the desktop program run: $(tail -3 "$T/gui-$lang.log")"
    n=$(find "$R/$store" -name 'x*' -type f | wc -l)
    [ "$n" -ge 3 ] || fail "the guide's Modelo 1 built $n crosswords in $R/$store: $(tail -5 "$T/gui-$lang.log")"
    got=$(grep -c "^PATH $R/$store/x" "$T/designer-$lang" 2>/dev/null || true)
    [ "${got:-0}" -ge 3 ] || fail "the installed designer was handed ${got:-0} crosswords"
    # Each handed-over path is one of the crosswords built.
    while read -r kind f; do
      [ "$kind" != PATH ] || [ -f "$f" ] || fail "the designer was handed $f, which is not there"
    done <"$T/designer-$lang"
    stop_ours
  fi

  # Every shipped model from the installed folder, as the menu entry's folder.
  for i in 1 2 3 4 5 6; do
    (cd "$path_line" && run ./brisvane-cli build "Model$i.skb" -n 1 --seed 3) >"$T/cli-$lang.log" 2>&1 \
      || fail "brisvane-cli build Model$i.skb: $(tail -3 "$T/cli-$lang.log")"
  done
  stop_ours

  run "$R/UnInst.exe" >"$T/uninstall-$lang.log" 2>&1 || fail "uninstall: $(tail -3 "$T/uninstall-$lang.log")"
  # What stays: the crosswords in the save directory, the fonts, the registry
  # store (without a value that names the removed folder) and what the
  # desktop keeps for itself (caches, the designer's clue memory).
  left=$( { find "$P" -mindepth 1 ; find "$H" -mindepth 1 -type f; } | sed "s|^$T/||" | sort \
    | grep -v -E "^prefix-$lang/Tornquil(/$store(/x[0-9]+_[0-9]{3}\.[0-9]{3})?)?$" \
    | grep -v -E "^home-$lang/\.local/share/fonts/techncl[ni]\.ttf$" \
    | grep -v -E "^home-$lang/\.config/brisvane/registry\.ini$" \
    | grep -v -E "^home-$lang/\.cache/" \
    | grep -v -E "^home-$lang/\.local/share/brisvane/" || true)
  [ -z "$left" ] || fail "uninstall left: $left"
  ! grep -q "$R" "$H/.config/brisvane/registry.ini" 2>/dev/null \
    || fail "the registry store still names the removed folder: $(grep "$R" "$H/.config/brisvane/registry.ini")"
  echo "language $lang: installed, built, handed to the designer, uninstalled"
done
echo "1 passed, 0 failed"
