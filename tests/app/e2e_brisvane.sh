#!/bin/bash
# End to end: the real program under Xvfb. It waits for the window titled
# "Brisvane de crucigramas", goes to the complex menu with the keyboard, opens
# model 1 through "&Abrir...", types into the grid and takes screenshots.
# Usage: e2e_brisvane.sh <brisvane> <source dir> <build dir> <output dir>
set -u
prog=$1 src=$2 build=$3 out=$4
for tool in xvfb-run xdotool import; do
  command -v $tool >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
# Model 1 needs the Spanish dictionary the build imports from the Debian list.
[ -f "$build/dic/spanish.dic" ] || { echo "SKIP: $build/dic/spanish.dic has not been built"; exit 77; }
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/session.sh" <<'EOS'
#!/bin/bash
set -u
prog=$1 src=$2 build=$3 out=$4 work=$5
export HOME=$work/home XDG_CONFIG_HOME=$work/home/config XDG_DATA_HOME=$work/home/data
export XDG_RUNTIME_DIR=$work/run BRISVANE_REGISTRY=$work/registry.ini BRISVANE_HELP_DIR=$src/data/help
unset BRISVANE_SETTINGS BRISVANE_SYSTEM_REGISTRY
mkdir -p "$HOME" "$work/out" "$XDG_RUNTIME_DIR"; chmod 700 "$XDG_RUNTIME_DIR"
cat > "$work/registry.ini" <<EOR
[HKEY_CLASSES_ROOT\\w5.Application\\Gemmested]
@=$work/out
[HKEY_CLASSES_ROOT\\w5.Application\\Dictionary]
@=$build/dic
[HKEY_CLASSES_ROOT\\w5.Application\\ModelOgVej]
@=$src/data
[HKEY_CLASSES_ROOT\\w5.Application\\Skabelon]
@=$src/data
[HKEY_CLASSES_ROOT\\w5.Application\\CDRom]
@=/media/cdrom
EOR
cd "$work"
"$prog" & pid=$!
fail() { echo "FAIL: $*"; kill $pid 2>/dev/null; exit 1; }
wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^Brisvane de crucigramas$' | head -1)
[ -n "$wid" ] || fail "no window titled 'Brisvane de crucigramas'"
sleep 1
import -window "$wid" "$out/brisvane-start.png"
xdotool windowfocus --sync "$wid"; sleep 0.3
# "&Sofisticado" -> "Va al menu más complejo"
xdotool key alt+s; sleep 1; xdotool key Down Return; sleep 1
# "&Reglas del Juego" -> "&Abrir..." and the file name; a busy machine may
# swallow a key, so the menu walk is tried again when no dialog comes up.
opened=""
for _ in 1 2 3; do
  xdotool windowfocus --sync "$wid"; sleep 0.3
  xdotool key alt+r; sleep 1; xdotool key a
  if timeout 15 xdotool search --sync --onlyvisible --name '^Abrir$' >/dev/null; then opened=yes; break; fi
  xdotool key Escape Escape
done
[ -n "$opened" ] || { import -window root "$out/brisvane-fail.png"; fail "no file dialog 'Abrir'"; }
sleep 0.5
xdotool type --delay 10 "$src/data/model1.skb"; xdotool key Return
title=""
for _ in $(seq 1 60); do
  title=$(xdotool getwindowname "$wid" 2>/dev/null)
  [ "$title" = "Brisvane - $src/data/model1.skb" ] && break
  sleep 0.5
done
[ "$title" = "Brisvane - $src/data/model1.skb" ] || { import -window root "$out/brisvane-fail.png"; fail "caption after Open: '$title'"; }
sleep 1
# Edit the grid (the complex menu writes): a click on cell (2,2), then a word.
xdotool mousemove --window "$wid" 88 110 click 1; sleep 0.3
xdotool type --delay 30 "casa"; sleep 0.5
import -window "$wid" "$out/brisvane-main.png"
# The grid dialogs, the about box and the help window, each looked at once.
shot() { sleep 0.8; import -window root "$out/$1.png"; }
# With no window manager nobody gives the focus back when a dialog closes.
focus() { xdotool windowfocus --sync "$wid"; sleep 0.3; }
# "Cruci&grama" shares its mnemonic with "&Generar": reach it from the first popup.
focus; xdotool key alt+r; sleep 0.4; xdotool key Right; sleep 0.4; xdotool key o; shot dialog-size; xdotool key Escape; sleep 0.3
focus; xdotool key alt+r; sleep 0.4; xdotool key Right; sleep 0.4; xdotool key z; shot dialog-zoom; xdotool key Escape; sleep 0.3
focus; xdotool key alt+a; sleep 0.4; xdotool key s; shot dialog-about; xdotool key Return; sleep 0.3
focus; xdotool key F1; shot help
kill $pid; wait $pid 2>/dev/null
echo "screenshots in $out"
EOS
chmod +x "$work/session.sh"
timeout 120 xvfb-run -a -s "-screen 0 1024x768x24" "$work/session.sh" "$prog" "$src" "$build" "$out" "$work"
