#!/usr/bin/env bash
# Hostile names for every reader and writer of brisvane-cli: a device, a FIFO,
# a directory, a loop of symbolic links, a cut-off file, a word list from which
# no word can be read, a full disk. Each row runs under a time limit and must
# end with the status and the message it names, and change no file: the work
# directory (names, kinds, modes, owners, contents) and /dev/null are compared
# before and after.
#   cli_hostile_io.sh BRISVANE_CLI
set -u
CLI=$(realpath "$1")
SRC=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
logs=$(mktemp -d)
mounts=()
cleanup() {
  for m in "${mounts[@]}"; do umount "$m" 2>/dev/null; done
  rm -rf "$work" "$logs"
}
trap cleanup EXIT
cd "$work" || exit 1
source "$SRC/tests/cli/tiny_world.sh"
fail=0
bad() { echo "FAIL: $*" >&2; fail=1; }

mkfifo fifo.dic fifo.png fifo.txt fifo.vej
mkdir adir.dic
ln -s /dev/null dev.dic                         # a device under a dictionary's name
ln -s loop-b.dic loop-a.dic; ln -s loop-a.dic loop-b.dic
ln -s loop-d.txt loop-c.txt; ln -s loop-c.txt loop-d.txt
printf 'abc\nabd\n' > list.txt
: > empty.txt
printf '\xef\xbb\xbf' > bom.txt
printf '\xff\xfea\x00b\x00c\x00\n\x00' > utf16.txt
head -c 101 words.dic > cut.dic                 # 50 letters: cut in the middle of a word
head -c "$(( $(stat -c %s ring.ktd) / 2 ))" ring.ktd > cut.ktd
sed 's/^Model=.*/Model=cut.ktd/' ring.skb > cut.skb
# A route whose stop goes neither across nor down.
"$CLI" route show ring.vej >/dev/null 2>&1
awk 'NR==2{$3=7} {print}' ring.vej > bent.vej
sed 's/^Vej=.*/Vej=bent.vej/' ring.skb > bent.skb
mkdir out
printf '\xff\xfe[\x00S\x00' > u16.skb
printf '[Otro]\nModel=ring.ktd\n' > other.skb
sed 's|^Model=.*|Model=/dev/urandom|' ring.skb > urandom.skb
sed 's|^Model=.*|Model=/proc/self/status|' ring.skb > status.skb

snapshot() {
  find . -printf '%p %y %m %U %G %s %l\n' | sort
  find . -type f -exec md5sum {} + | sort
  stat -c '%F %t %T' /dev/null
}
snapshot > "$logs/before"

pictures=0
"$CLI" show --help 2>/dev/null | grep -q -- '--png' && "$CLI" show ring.ktd --svg "$logs/probe.svg" >/dev/null 2>&1 &&
  pictures=1

[ $pictures = 1 ] || echo "picture rows skipped: this brisvane-cli draws no pictures"

# status|text the message must hold|arguments
while IFS='|' read -r want text args; do
  [ -z "$want" ] && continue
  case $args in show*) [ $pictures = 1 ] || continue;; esac
  out=$(eval "timeout 20 \"\$CLI\" $args" 2>&1 </dev/null); status=$?
  [ "$status" = 124 ] && { bad "hangs: $args"; continue; }
  [ "$status" = "$want" ] || bad "status $status, want $want: $args: $out"
  case $out in *"$text"*) ;; *) bad "no '$text' in output of $args: $out";; esac
  snapshot > "$logs/after"
  cmp -s "$logs/before" "$logs/after" || { bad "files changed by $args:"; diff "$logs/before" "$logs/after" >&2; }
done <<'CASES'
1|dev.dic: is a character device, not a regular file|dict new --capacity 1000 -o dev.dic
1|dev.dic: is a character device, not a regular file|dict add words.dic list.txt -o dev.dic
1|dev.dic: is a character device, not a regular file|dict new-word words.dic xyz -o dev.dic
1|dev.dic: is a character device, not a regular file|dict import list.txt -o dev.dic
1|dev.dic: is a character device, not a regular file|dict new-word dev.dic xyz --in-place
1|fifo.dic: is a FIFO, not a regular file|dict new --capacity 1000 -o fifo.dic
1|fifo.dic: is a FIFO, not a regular file|dict import list.txt -o fifo.dic
1|fifo.dic: is a FIFO, not a regular file|dict add fifo.dic list.txt --in-place
1|fifo.dic: is a FIFO, not a regular file|dict new-word fifo.dic xyz --in-place
1|adir.dic: is a directory, not a regular file|dict new --capacity 1000 -o adir.dic
1|loop-a.dic: Too many levels of symbolic links|dict new --capacity 1000 -o loop-a.dic
1|loop-a.dic: cannot be read: Too many levels of symbolic links|dict info loop-a.dic
1|loop-a.dic: cannot be read: Too many levels of symbolic links|dict grep loop-a.dic 'ab.'
1|loop-a.dic: cannot be read: Too many levels of symbolic links|dict has loop-a.dic abc
1|loop-a.dic: Too many levels of symbolic links|dict add loop-a.dic list.txt --in-place
1|loop-c.txt: cannot be read: Too many levels of symbolic links|dict import loop-c.txt -o new.dic
1|loop-c.txt: cannot be read: Too many levels of symbolic links|dict add words.dic loop-c.txt --in-place
1|fifo.txt: cannot be read: is a FIFO, not a regular file|dict add words.dic fifo.txt --in-place
1|utf16.txt: is UTF-16 text|dict join words.dic utf16.txt --in-place
1|utf16.txt: is UTF-16 text|dict import utf16.txt -o new.dic
1|empty.txt: is empty|dict join words.dic empty.txt --in-place
1|empty.txt: is empty|dict add words.dic empty.txt --in-place
1|bom.txt: holds only a byte-order mark|dict join words.dic bom.txt --in-place
1|cut.dic: is a damaged dictionary file|dict add cut.dic list.txt --in-place
1|cut.dic: is a damaged dictionary file|dict info cut.dic
1|cut.dic: is a damaged dictionary file|dict import cut.dic -o new.dic
1|list.txt: is no directory|build ring.skb -n 1 --out list.txt
1|is damaged|build cut.skb -n 1 --out out
1|u16.skb: is no rule file: it has no [Skabelon] section (it is UTF-16 text|build u16.skb -n 1 --out out
1|other.skb: is no rule file: it has no [Skabelon] section; nothing is built|build other.skb -n 1 --out out
1|/dev/urandom: cannot be read: is a character device, not a regular file|build urandom.skb -n 1 --out out
1|/proc/self/status: is no crossword file|build status.skb -n 1 --out out
1|has direction 7|build bent.skb -n 1 --out out
1|/dev/null: is a character device, not a regular file|show ring.ktd --svg /dev/null
1|/dev/null: is a character device, not a regular file|show ring.ktd --png /dev/null
1|/dev/null: is a character device, not a regular file|show ring.ktd --pdf /dev/null
1|fifo.png: is a FIFO, not a regular file|show ring.ktd --png fifo.png
1|ring.ktd is left as it was|model ring.txt --ktd ring.ktd --vej fifo.vej
1|cannot write fifo.vej: is a FIFO, not a regular file|model ring.txt --ktd new.ktd --vej fifo.vej
1|loop-a.dic: cannot be read: Too many levels of symbolic links|anagram --dic loop-a.dic ROMA
1|cut.dic: is a damaged dictionary file|anagram --dic cut.dic ROMA
1|loop-c.txt: cannot be read: Too many levels of symbolic links|anagram --dic words.dic --list loop-c.txt ROMA
1|fifo.txt: cannot be read: is a FIFO, not a regular file|anagram --dic words.dic --list fifo.txt ROMA
1|empty.txt: is empty|anagram --dic words.dic --list empty.txt ROMA
CASES

# An unreadable dictionary is never replaced (root reads every file, so only
# for other users).
if [ "$(id -u)" -ne 0 ]; then
  cp words.dic locked.dic && chmod 000 locked.dic
  out=$(timeout 20 "$CLI" dict new-word locked.dic xyz --in-place 2>&1); status=$?
  [ $status = 1 ] || bad "unreadable dictionary: status $status"
  case $out in *"locked.dic: cannot be read: Permission denied"*) ;; *) bad "unreadable dictionary: $out";; esac
  chmod 600 locked.dic
  cmp -s locked.dic words.dic || bad "unreadable dictionary was replaced"
fi

# --in-place keeps mode, owner and group, and writes through a symbolic link.
cp words.dic kept.dic && chmod 640 kept.dic
[ "$(id -u)" -eq 0 ] && chown 65534:65534 kept.dic
before=$(stat -c '%a %u %g' kept.dic)
"$CLI" dict new-word kept.dic xyz --in-place 2>/dev/null || bad "in-place on a 640 file"
[ "$(stat -c '%a %u %g' kept.dic)" = "$before" ] || bad "mode/owner changed: $before -> $(stat -c '%a %u %g' kept.dic)"
mkdir real && cp words.dic real/w.dic && ln -s real/w.dic linked.dic
"$CLI" dict new-word linked.dic xyz --in-place 2>/dev/null || bad "in-place through a link"
[ -L linked.dic ] || bad "the link was replaced"
"$CLI" dict has real/w.dic xyz >/dev/null 2>&1 || bad "the link's file did not get the word"

# A full disk: the message, a failure status, and the file that was there
# stays whole (a picture, a dictionary).
mkdir full
if mount -t tmpfs -o size=64k tmpfs full 2>/dev/null; then
  mounts+=("$work/full")
  "$CLI" dict import list.txt -o full/d.dic 2>/dev/null
  printf 'old picture' > full/p.png
  head -c 1M /dev/zero > full/filler 2>/dev/null
  sum=$(md5sum full/d.dic full/p.png)
  out=$(timeout 60 "$CLI" dict new-word full/d.dic xyz --in-place 2>&1); status=$?
  [ $status = 1 ] || bad "full disk dict: status $status"
  case $out in *"No space left on device"*) ;; *) bad "full disk dict: $out";; esac
  if [ $pictures = 1 ]; then
    out=$(timeout 60 "$CLI" show ring.ktd --png full/p.png 2>&1); status=$?
    [ $status = 1 ] || bad "full disk png: status $status"
    case $out in *"full/p.png: No space left on device"*) ;; *) bad "full disk png: $out";; esac
    case $out in *wrote*) bad "full disk png announced as written: $out";; esac
  fi
  [ "$(md5sum full/d.dic full/p.png)" = "$sum" ] || bad "a file on the full disk changed"
  ls -a full | grep -q '^\.bv-' && bad "temporary files left on the full disk"
else
  echo "full-disk rows skipped: cannot mount a tmpfs here"
fi

exit $fail
