#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end test of the Debian package (needs root and apt; not part of `make test`):
#   1. build it (`make deb`) unless a .deb is given,
#   2. install it with apt-get,
#   3. as a new user with an empty home: build crosswords from an installed model
#      with brisvane-cli, draw one as PNG and PDF, start the desktop program
#      under Xvfb from the Exec line of the package's menu entry (screenshot
#      kept), click the guide's Modelo 1 and check that three crosswords are
#      built and handed to the designer, then end every process of the user
#      and remove it (the test fails when either cannot be done),
#   4. purge the package and check that none of its files is left.
# With --chroot the same test runs inside a minimal Debian 12 made by
# debootstrap (kept in build-deb/chroot for the next run), so that the package's
# declared dependencies alone have to bring in everything it needs.
# Usage: scripts/test-deb.sh [--chroot] [brisvane_*.deb]
set -euo pipefail
cd "$(dirname "$0")/.."

[ "$(id -u)" -eq 0 ] || { echo "test-deb.sh: run as root (it installs and removes a package)" >&2; exit 2; }

chroot_dir=""
if [ "${1:-}" = "--chroot" ]; then
  chroot_dir=$(realpath -m build-deb/chroot)
  shift
fi

deb=${1:-}
if [ -z "$deb" ]; then
  make deb
  deb=$(ls -t build-deb/brisvane_*.deb | head -1)
fi
deb=$(realpath "$deb")

if [ -n "$chroot_dir" ]; then
  # A minimal system with only the tools this test drives; the package brings the rest.
  if [ ! -x "$chroot_dir/usr/bin/apt-get" ]; then
    command -v debootstrap >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap
    echo "== debootstrap bookworm into $chroot_dir"
    rm -rf "$chroot_dir"
    debootstrap --variant=minbase bookworm "$chroot_dir" http://deb.debian.org/debian >build-deb/debootstrap.log 2>&1 \
      || { tail -20 build-deb/debootstrap.log; echo "FAIL: debootstrap" >&2; exit 1; }
  fi
  mountpoint -q "$chroot_dir/proc" || mount -t proc proc "$chroot_dir/proc"
  trap 'umount "$chroot_dir/proc" 2>/dev/null || true' EXIT
  cp /etc/resolv.conf "$chroot_dir/etc/resolv.conf" 2>/dev/null || true
  chroot "$chroot_dir" sh -c 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends xvfb xauth xdotool imagemagick file' \
    >build-deb/chroot-tools.log 2>&1 || { tail -20 build-deb/chroot-tools.log; echo "FAIL: test tools in the chroot" >&2; exit 1; }
  if chroot "$chroot_dir" dpkg -s brisvane >/dev/null 2>&1; then
    chroot "$chroot_dir" sh -c 'DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq brisvane' >/dev/null 2>&1
  fi
  rm -rf "$chroot_dir/tmp/bvtest" && mkdir -p "$chroot_dir/tmp/bvtest/scripts"
  cp "$0" "$chroot_dir/tmp/bvtest/scripts/test-deb.sh"
  cp "$deb" "$chroot_dir/tmp/bvtest/"
  status=0
  chroot "$chroot_dir" bash /tmp/bvtest/scripts/test-deb.sh "/tmp/bvtest/$(basename "$deb")" || status=$?
  rm -rf build-deb/test && cp -r "$chroot_dir/tmp/bvtest/build-deb/test" build-deb/test 2>/dev/null || true
  exit "$status"
fi

out=$(realpath -m build-deb/test)
rm -rf "$out" && mkdir -p "$out"
user=bvtest$$
fail() { echo "FAIL: $*" >&2; exit 1; }
installed=""
# Ends every process of the test user, by id; false when one outlives KILL.
end_user_processes() {
  local p
  for p in $(pgrep -u "$user" 2>/dev/null); do kill "$p" 2>/dev/null || true; done
  for _ in $(seq 1 25); do pgrep -u "$user" >/dev/null 2>&1 || return 0; sleep 0.2; done
  for p in $(pgrep -u "$user" 2>/dev/null); do kill -9 "$p" 2>/dev/null || true; done
  sleep 0.5
  ! pgrep -u "$user" >/dev/null 2>&1
}
# Removes the test user and its home; false when that fails.
remove_user() {
  id "$user" >/dev/null 2>&1 || return 0
  end_user_processes || { echo "processes of $user outlive KILL: $(pgrep -a -u "$user")" >&2; return 1; }
  userdel -r "$user" >"$out/userdel.log" 2>&1 || grep -q "mail spool" "$out/userdel.log" || return 1
  ! id "$user" >/dev/null 2>&1 && [ ! -e "/home/$user" ]
}
cleanup() {
  remove_user || echo "test-deb.sh: could not remove the test user $user" >&2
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
first=$(find "$home/Crucigramas" -name 'x10_*' | sort | head -1)
as_user brisvane-cli show "$first"
echo "-- pictures of it, drawn offscreen"
as_user sh -c "cd \"\$HOME\" && brisvane-cli show '$first' --png x.png --pdf x.pdf --blank" \
  >"$out/cli-show.log" 2>&1 || { cat "$out/cli-show.log"; fail "brisvane-cli show --png --pdf"; }
file "$home/x.png" | grep -q 'PNG image data' || fail "x.png is no PNG: $(file "$home/x.png")"
file "$home/x.pdf" | grep -q 'PDF document' || fail "x.pdf is no PDF: $(file "$home/x.pdf")"
cp "$home/x.png" "$out/blank.png"
as_user brisvane-cli dict grep /usr/share/brisvane/dic/spanish.dic c.s. | head -c 200; echo

if [ -x /usr/bin/brisvane ]; then
  echo "-- the desktop program under Xvfb"
  command -v Xvfb >/dev/null || fail "Xvfb is missing (scripts/install-deps.sh installs it)"
  disp=:$((90 + $$ % 50))
  Xvfb "$disp" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  sleep 1
  # The shell's own id becomes the program's with exec: that is the process to end.
  rm -f "$out/brisvane.pid"
  # Started as the package's menu entry starts it: its Exec= line without the field code.
  exec_line=$(sed -n 's/^Exec=//p' /usr/share/applications/brisvane.desktop | sed 's/ %[fFuU]$//')
  [ -n "$exec_line" ] || fail "the package's menu entry has no Exec line"
  before=$(find "$home/Crucigramas" -maxdepth 1 -name 'x*' | wc -l)
  as_user env DISPLAY="$disp" XDG_RUNTIME_DIR="$home" PLAVETTA_RECORD="$home/designer.txt" \
    sh -c "cd \"\$HOME\" && echo \$\$ >'$home/.brisvane.pid' && exec $exec_line" >"$out/brisvane.log" 2>&1 &
  runuser_pid=$!
  shown=""
  for _ in $(seq 1 60); do
    if DISPLAY="$disp" xdotool search --onlyvisible --name 'Brisvane' >/dev/null 2>&1; then shown=yes; break; fi
    sleep 0.5
  done
  sleep 1
  DISPLAY="$disp" import -window root "$out/brisvane.png" 2>/dev/null || true
  # The model guide: a click on Modelo 1 builds three crosswords and hands them to the designer.
  guide=$(DISPLAY="$disp" xdotool search --onlyvisible --name 'Construya su primer crucigrama' 2>/dev/null | head -1)
  [ -n "$guide" ] || fail "the model guide did not show"
  DISPLAY="$disp" xdotool mousemove --window "$guide" 62 76 click 1
  built=0 handed=0
  for _ in $(seq 1 150); do
    built=$(( $(find "$home/Crucigramas" -maxdepth 1 -name 'x*' | wc -l) - before ))
    handed=$(grep -c "^PATH $home/Crucigramas/x" "$home/designer.txt" 2>/dev/null || true)
    [ "$built" -ge 3 ] && [ "${handed:-0}" -ge 3 ] && break
    sleep 0.2
  done
  [ "$built" -ge 3 ] || fail "the guide's Modelo 1 built $built crosswords"
  [ "${handed:-0}" -ge 3 ] || fail "the designer was handed ${handed:-0} crosswords"
  echo "the guide's Modelo 1 built $built crosswords, all handed to the designer"
  app_pid=$(cat "$home/.brisvane.pid" 2>/dev/null || true)
  [ -n "$app_pid" ] || fail "the desktop program's process id was not recorded"
  kill "$app_pid" 2>/dev/null || true
  for _ in $(seq 1 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$app_pid" 2>/dev/null; then
    kill -9 "$app_pid" 2>/dev/null || true
    sleep 0.5
    ! kill -0 "$app_pid" 2>/dev/null || fail "the desktop program ($app_pid) does not end"
  fi
  wait "$runuser_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
  [ -n "$shown" ] || { cat "$out/brisvane.log"; fail "the desktop program's window did not show"; }
  echo "window shown; screenshot $out/brisvane.png"
  # The package's menu entry and MIME type serve: the program writes none of its own.
  for f in .local/share/applications/brisvane.desktop .local/share/mime/packages/brisvane-skb.xml; do
    [ ! -e "$home/$f" ] || fail "the program wrote $f beside the package's own"
  done
else
  echo "-- /usr/bin/brisvane is not in this package (desktop program not built); skipped"
fi

echo "== purge"
remove_user || fail "the test user $user or its processes could not be removed"
echo "test user removed, no process of it left"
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
