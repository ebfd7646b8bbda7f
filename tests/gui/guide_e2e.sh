#!/bin/bash
# End to end under Xvfb: the real brisvane opens with the model guide, a click
# on model 1 builds three crosswords into the destination directory, and the
# stand-in designer, started by brisvane from ../Plavetta/ beside that
# directory, records three path requests and one front request.
#   guide_e2e.sh BUILD_DIR SOURCE_DIR [SHOT_DIR]
# SHOT_DIR, when given, receives screenshots of the guide, a run in progress
# and the designer.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$2" && pwd)
shots=${3:-}

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

fail() { echo "FAIL: $*" >&2; exit 1; }

t=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  pkill -P $$ 2>/dev/null
  rm -rf "$t"
}
trap cleanup EXIT

mkdir -p "$t/dest" "$t/home" "$t/run" "$t/Plavetta" "$t/start"
chmod 700 "$t/run"
ln -s "$build/plavetta/plavetta" "$t/Plavetta/plavetta"
cat > "$t/registry.ini" <<INI
[HKEY_CLASSES_ROOT\\w5.Application\\Dictionary]
@=$build/dic
[HKEY_CLASSES_ROOT\\w5.Application\\ModelOgVej]
@=$src/data
[HKEY_CLASSES_ROOT\\w5.Application\\Skabelon]
@=$src/data
[HKEY_CLASSES_ROOT\\w5.Application\\Gemmested]
@=$t/dest
INI

export HOME="$t/home" XDG_CONFIG_HOME="$t/home/config" XDG_RUNTIME_DIR="$t/run"
export BRISVANE_REGISTRY="$t/registry.ini" PLAVETTA_RECORD="$t/record.txt"
unset BRISVANE_SYSTEM_REGISTRY

(cd "$t/start" && exec "$build/app/brisvane") &
pids+=($!)

# The guide opens by itself after the first paint.
guide=""
for _ in $(seq 1 100); do
  guide=$(xdotool search --name "Construya su primer crucigrama" 2>/dev/null | head -1)
  [ -n "$guide" ] && break
  sleep 0.2
done
[ -n "$guide" ] || fail "the model guide did not open"
sleep 1
[ -n "$shots" ] && import -window root "$shots/guide.png"

# Model 1's picture lies at (32, 46) in the guide; click well inside it.
eval "$(xdotool getwindowgeometry --shell "$guide")"
xdotool mousemove $((X + 70)) $((Y + 90)) click 1

# Three crosswords and the designer's record.
ok=""
shot_taken=""
for _ in $(seq 1 600); do
  n=$(ls "$t/dest" | grep -c '^x10_...\.010$')
  if [ -n "$shots" ] && [ -z "$shot_taken" ] && [ "$n" -ge 1 ]; then
    import -window root "$shots/run.png"; shot_taken=1
  fi
  if [ "$n" -ge 3 ] && [ -f "$t/record.txt" ] && grep -q '^FRONT$' "$t/record.txt"; then ok=1; break; fi
  sleep 0.2
done
[ -n "$ok" ] || { ls -la "$t/dest"; cat "$t/record.txt" 2>/dev/null; fail "three crosswords and a front request expected"; }
sleep 1
[ -n "$shots" ] && import -window root "$shots/designer.png"

paths=$(grep -c '^PATH ' "$t/record.txt")
[ "$paths" -eq 3 ] || fail "expected 3 path requests, got $paths"
[ "$(tail -1 "$t/record.txt")" = "FRONT" ] || fail "the front request is not the last"
[ "$(grep -c '^FRONT$' "$t/record.txt")" -eq 1 ] || fail "one front request expected"
while read -r line; do
  f=${line#PATH }
  [ -f "$f" ] || fail "recorded path $f does not exist"
  [ "$(dirname "$f")" = "$(cd "$t/dest" && pwd -P)" ] || fail "recorded path $f is not in the destination"
  head -1 "$f" | grep -q $'^10\t10' || fail "$f lacks its size line"
  [ "$(wc -l < "$f")" -eq 11 ] || fail "$f is not whole"
done < <(grep '^PATH ' "$t/record.txt")
[ "$(ls "$t/dest" | wc -l)" -eq 3 ] || fail "something else was left in the destination"
echo "PASS: three crosswords built and handed to the designer"
