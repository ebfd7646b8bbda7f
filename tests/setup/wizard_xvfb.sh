#!/usr/bin/env bash
# One run of the real wizard from a medium under Xvfb, driven by the buttons'
# accelerators with synthetic key presses, through the setup-type page (by
# Back) to the finish page; then the installed files are checked.
#   tests/setup/wizard_xvfb.sh BUILD_DIR [SCREENSHOT_DIR]
# With SCREENSHOT_DIR the pages are saved there as PNG (docs/images/).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(cd "${1:?usage: wizard_xvfb.sh BUILD_DIR [SCREENSHOT_DIR]}" && pwd)
SHOTS=${2:-}
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
[ -n "$SHOTS" ] && mkdir -p "$SHOTS" && SHOTS=$(cd "$SHOTS" && pwd)
MEDIUM_LANGUAGES=es "$ROOT/scripts/make-medium.sh" "$BUILD" "$T/medium" >/dev/null
mkdir -p "$T/home/.local/share/applications/Juegos" "$T/home/.local/share/applications/Oficina"

cat >"$T/drive.sh" <<'EOS'
#!/usr/bin/env bash
set -u
T=$1 SHOTS=$2
env -i PATH=/usr/bin:/bin HOME="$T/home" ASAN_OPTIONS="${ASAN_OPTIONS:-}" LSAN_OPTIONS="${LSAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" DISPLAY="$DISPLAY" XAUTHORITY="${XAUTHORITY:-}" "$T/medium/setup" >"$T/wizard.log" 2>&1 &
pid=$!
# Waits for a window whose title holds this text (the page the keys lead to;
# ASCII parts only, since the title's encoding depends on the locale).
page() {
  for _ in $(seq 1 100); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 && { sleep 0.4; return 0; }
    sleep 0.2
  done
  echo "no window '$1'" >&2; kill $pid; exit 1
}
key() { xdotool key --clearmodifiers "$1"; }
shot() { [ -n "$SHOTS" ] && import -window root "$SHOTS/$1.png"; return 0; }
page "del programa de crucigramas"; shot setup-welcome
key alt+p; page "Elegir el sitio de destin"
key alt+p; page "Seleccione el nombre del grupo de programas"
key alt+a; page "Tipo de instal"; shot setup-type
key alt+a; page "Elegir el sitio de destin"
key alt+p; page "Seleccione el nombre del grupo de programas"
key alt+p; page "Comienza copias de archivos"; shot setup-summary
key alt+p; page "n terminada"; shot setup-finish
key alt+t
for _ in $(seq 1 50); do kill -0 $pid 2>/dev/null || break; sleep 0.2; done
wait $pid
EOS
chmod +x "$T/drive.sh"
xvfb-run -a -s "-screen 0 1024x768x24" "$T/drive.sh" "$T" "$SHOTS" || { cat "$T/wizard.log" >&2; echo "FAIL: the wizard run" >&2; exit 1; }
R="$T/home/Tornquil"
for f in UnInst.inf Brisvane/brisvane-cli Brisvane/W5E.ini Dic/sp341mil.dic; do
  [ -e "$R/$f" ] || { echo "FAIL: the wizard did not install $R/$f" >&2; exit 1; }
done
[ -f "$T/home/.local/share/applications/Crucigrama/Brisvane.desktop" ] || { echo "FAIL: no menu entry" >&2; exit 1; }
echo "1 passed, 0 failed"
