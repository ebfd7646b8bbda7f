#!/bin/bash
# End to end: keys and leaving during a run of the real program under Xvfb.
# Model 1 is opened from the command line; "&Guarde 500 en ...." starts; once
# crosswords come, the key x must bring the question "Quiere Ud. hacer más?."
# (Esc answers No, the run ends with its message). A second run is ended with
# SIGTERM: the program must leave within two seconds, leaving only whole
# crosswords. Usage: e2e_run_keys.sh <brisvane> <source dir> <build dir> <output dir>
set -u
prog=$1 src=$2 build=$3 out=$4
for tool in xvfb-run xdotool import; do
  command -v $tool >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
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
EOR
cd "$work"
pid=""
fail() { echo "FAIL: $*"; import -window root "$out/run-keys-fail.png" 2>/dev/null; [ -n "$pid" ] && kill -9 $pid 2>/dev/null; exit 1; }
count() { find "$work/out" -maxdepth 1 -type f -name 'x10_*' | wc -l; }
# Every file of the destination is a whole crossword of model 1.
whole() {
  for f in "$work/out"/*; do
    [ -f "$f" ] || continue
    [ "$(head -1 "$f" | tr -d '\r')" = "$(printf '10\t10')" ] || return 1
    [ "$(sed -n '2,11p' "$f" | tr -d '\r' | awk 'length($0) == 10' | wc -l)" = 10 ] || return 1
  done
}
# Starts the program on model 1 and "&Guarde 500 en ....", and waits for crosswords.
start_run() {
  "$prog" "$src/data/model1.skb" & pid=$!
  wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^Brisvane' | head -1)
  [ -n "$wid" ] || fail "no main window"
  sleep 1
  local started=""
  for _ in 1 2 3; do
    xdotool windowfocus --sync "$wid"; sleep 0.3
    # "&Archivos", Right to "&Ande", g for "&Guarde 500 en ....".
    xdotool key alt+a; sleep 0.5; xdotool key Right; sleep 0.5; xdotool key g
    for _ in $(seq 1 40); do [ "$(count)" -gt 0 ] && { started=yes; break; }; sleep 0.25; done
    [ -n "$started" ] && break
    xdotool key Escape Escape
  done
  [ -n "$started" ] || fail "no crosswords from '&Guarde 500 en ....'"
}

# 1. The key x asks; Esc answers No; the run ends with its message.
start_run
sleep 1; import -window root "$out/run-in-progress.png"
xdotool windowfocus --sync "$wid"; xdotool key x
q=$(timeout 20 xdotool search --sync --onlyvisible --name '^Quiere Ud. hacer más\?\.$' | head -1)
[ -n "$q" ] || fail "no question after the key x"
sleep 0.5; import -window root "$out/run-question.png"
xdotool windowfocus --sync "$q"; xdotool key Escape
done_box=$(timeout 20 xdotool search --sync --onlyvisible --name '^Los crucigramas están listos$' | head -1)
[ -n "$done_box" ] || fail "no message at the end of the run"
n=$(count)
sleep 1
[ "$(count)" = "$n" ] || fail "crosswords still come after No"
xdotool windowfocus --sync "$done_box"; xdotool key Return
whole || fail "a crossword is not whole"
kill $pid; wait $pid 2>/dev/null
rm -f "$work/out"/*

# 2. SIGTERM during a run: gone within two seconds, whole crosswords only.
start_run
sleep 1
kill -TERM $pid
gone=""
for _ in $(seq 1 20); do kill -0 $pid 2>/dev/null || { gone=yes; break; }; sleep 0.1; done
[ -n "$gone" ] || fail "still running two seconds after SIGTERM"
wait $pid 2>/dev/null
pid=""
whole || fail "a crossword is not whole after SIGTERM"
echo "run keys and SIGTERM: ok ($(count) crosswords at SIGTERM)"
EOS
chmod +x "$work/session.sh"
timeout 150 xvfb-run -a -s "-screen 0 1024x768x24" "$work/session.sh" "$prog" "$src" "$build" "$out" "$work"
