#!/usr/bin/env bash
# End-to-end test of the Debian package (needs root and apt; not part of `make test`):
#   1. build it (`make deb`) unless a .deb is given,
#   2. install it with apt-get,
#   3. as a new user with an empty home: build crosswords from an installed model
#      with brisvane-cli, and start the desktop program under Xvfb until its
#      window shows (screenshot kept),
#   4. purge the package and check that none of its files is left.
# Usage: scripts/test-deb.sh [brisvane_*.deb]
set -euo pipefail
cd "$(dirname "$0")/.."

[ "$(id -u)" -eq 0 ] || { echo "test-deb.sh: run as root (it installs and removes a package)" >&2; exit 2; }

deb=${1:-}
if [ -z "$deb" ]; then
  make deb
  deb=$(ls -t build-deb/brisvane_*.deb | head -1)
fi
deb=$(realpath "$deb")
out=$(realpath -m build-deb/test)
rm -rf "$out" && mkdir -p "$out"
user=bvtest$$
fail() { echo "FAIL: $*" >&2; exit 1; }
installed=""
cleanup() {
  if id "$user" >/dev/null 2>&1; then userdel -r "$user" >/dev/null 2>&1 || true; fi
  if [ -n "${xvfb_pid:-}" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  # A failed run leaves no package behind either.
  if [ -n "$installed" ]; then
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq brisvane >/dev/null 2>&1 || true
  fi
}
trap cleanup EXIT

echo "== install $deb"
if dpkg -s brisvane >/dev/null 2>&1; then fail "brisvane is installed already; remove it first"; fi
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >"$out/apt-install.log" 2>&1 \
  || { cat "$out/apt-install.log"; fail "apt-get install"; }
installed=yes
dpkg -L brisvane | sort >"$out/files.txt"
for f in /usr/bin/brisvane-cli /usr/share/brisvane/model1.skb /usr/share/brisvane/dic/spanish.dic \
         /usr/share/brisvane/registry.ini /usr/share/brisvane/help/index.html \
         /usr/share/applications/brisvane.desktop /usr/share/mime/packages/brisvane.xml \
         /usr/share/icons/hicolor/scalable/apps/brisvane.svg /usr/share/man/man1/brisvane-cli.1.gz; do
  [ -e "$f" ] || fail "missing after install: $f"
done
# The MIME database knows rule files once the trigger has run.
if command -v xdg-mime >/dev/null; then
  printf '[Skabelon]\nModel=model1.ktd\n' >"$out/probe.skb"
  echo "xdg-mime: $(xdg-mime query filetype "$out/probe.skb" 2>/dev/null || true)"
fi

echo "== a new user with an empty home"
useradd --create-home --home-dir "/home/$user" --shell /bin/bash "$user"
home=/home/$user
as_user() { runuser -u "$user" -- env -i HOME="$home" USER="$user" PATH=/usr/bin:/bin LANG=C.UTF-8 "$@"; }

echo "-- brisvane-cli build on an installed model"
as_user sh -c 'cd "$HOME" && brisvane-cli build /usr/share/brisvane/model1.skb -n 2 --seed 7' \
  >"$out/cli-build.log" 2>&1 || { cat "$out/cli-build.log"; fail "brisvane-cli build"; }
cat "$out/cli-build.log"
saved=$(find "$home/Crucigramas" -maxdepth 1 -name 'x10_*.010' 2>/dev/null | wc -l)
[ "$saved" -eq 2 ] || fail "expected 2 crosswords in ~/Crucigramas, found $saved"
echo "saved: $(ls "$home/Crucigramas")"
as_user brisvane-cli show "$(find "$home/Crucigramas" -name 'x10_*' | head -1)"
as_user brisvane-cli dict grep /usr/share/brisvane/dic/spanish.dic c.s. | head -c 200; echo

if [ -x /usr/bin/brisvane ]; then
  echo "-- the desktop program under Xvfb"
  command -v Xvfb >/dev/null || fail "Xvfb is missing (scripts/install-deps.sh installs it)"
  disp=:$((90 + $$ % 50))
  Xvfb "$disp" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  sleep 1
  as_user env DISPLAY="$disp" XDG_RUNTIME_DIR="$home" sh -c 'cd "$HOME" && exec brisvane' \
    >"$out/brisvane.log" 2>&1 &
  app_pid=$!
  shown=""
  for _ in $(seq 1 60); do
    if DISPLAY="$disp" xdotool search --onlyvisible --name 'Brisvane' >/dev/null 2>&1; then shown=yes; break; fi
    sleep 0.5
  done
  sleep 1
  DISPLAY="$disp" import -window root "$out/brisvane.png" 2>/dev/null || true
  kill "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
  [ -n "$shown" ] || { cat "$out/brisvane.log"; fail "the desktop program's window did not show"; }
  echo "window shown; screenshot $out/brisvane.png"
else
  echo "-- /usr/bin/brisvane is not in this package (desktop program not built); skipped"
fi

echo "== purge"
userdel -r "$user" >/dev/null 2>&1 || true
DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq brisvane >"$out/apt-purge.log" 2>&1 \
  || { cat "$out/apt-purge.log"; fail "apt-get purge"; }
left=0
while read -r f; do
  # Directories shared with other packages (/usr/share/man/man1, ...) stay.
  if [ -e "$f" ] && [ ! -d "$f" ]; then echo "left: $f"; left=1; fi
done <"$out/files.txt"
[ -e /usr/share/brisvane ] && { echo "left: /usr/share/brisvane"; left=1; }
[ -e /usr/share/doc/brisvane ] && { echo "left: /usr/share/doc/brisvane"; left=1; }
installed=""
[ "$left" -eq 0 ] || fail "files left after purge"
echo "PASS: installed, ran as a new user, purged cleanly"
