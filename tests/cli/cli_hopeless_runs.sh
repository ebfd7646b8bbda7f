#!/usr/bin/env bash
# A build that can never give a whole crossword ends at once with the reason
# and a failure status: it neither runs for ever nor saves crosswords with empty
# cells. Each case breaks one thing of the tiny world's working rule file.
set -u
CLI=$1
SRC=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
source "$SRC/tests/cli/tiny_world.sh" 2>/dev/null
fail=0
bad() { echo "FAIL: $*" >&2; fail=1; }

"$CLI" dict new --capacity 1000 -o empty.dic 2>/dev/null
printf 'abcd\nefgh\n' > four.txt; "$CLI" dict import four.txt -o four.dic 2>/dev/null
printf '...\n...\n...\n' > open.txt; "$CLI" model open.txt --ktd open.ktd --vej open.vej 2>/dev/null
printf '....\n.#..\n....\n' > wide.txt; "$CLI" model wide.txt --ktd wide.ktd --vej wide.vej 2>/dev/null
: > empty.ktd
head -c 300 /dev/urandom > noise.ktd
sed '0,/BOGSTAV/s//BOGXTAV/' ring.ktd > token.ktd
grep -v '^0 2 0 0 0' ring.vej > short.vej
sed 's/^2 0 1 0 0/5 0 1 0 0/' ring.vej > outside.vej
sed 's/^2 0 1 0 0/1 1 0 0 0/' ring.vej > onclue.vej
mkdir adir; mkfifo fifo

# key=value to change in ring.skb | what the message must say
while IFS='|' read -r change says; do
  key=${change%%=*}
  sed "s|^$key=.*|$change|" ring.skb > case.skb
  rm -rf out; mkdir out
  out=$(timeout 30 "$CLI" build case.skb -n 1 --out out </dev/null 2>&1); status=$?
  if [ $status = 124 ]; then bad "runs for ever: $change"; continue; fi
  [ $status = 1 ] || bad "status $status, want 1: $change"
  case $out in *"$says"*) ;; *) bad "no '$says' for $change: $out";; esac
  [ -z "$(ls out)" ] || bad "saved with $change: $(ls out)"
done <<'CASES'
Trie=empty.dic|has no word of 3 letters
Trie=four.dic|has no word of 3 letters
Model=open.ktd|no clue cell
Model=empty.ktd|nothing is built
Model=noise.ktd|nothing is built
Model=token.ktd|nothing is built
Model=wide.ktd|has no word of 4 letters
Vej=short.vej|never fills the letter cell (2,3)
Vej=outside.vej|lies outside the model
Vej=onclue.vej|lies on a clue cell
Vej=wide.vej|does not belong
Model=adir|
Model=fifo|
Trie=adir|
Trie=fifo|
CASES

# A forced-word run makes a fresh route for every grid, so a rule file whose
# route belongs to another model (or to none) does not stop it: it builds, and
# every crossword holds the forced word.
printf 'sol\n' > forced.txt
for vej in outside.vej onclue.vej short.vej wide.vej; do
  sed "s|^Vej=.*|Vej=$vej|" ring.skb > case.skb
  rm -rf out; mkdir out
  out=$(timeout 60 "$CLI" build case.skb -n 2 --seed 3 --forced forced.txt --out out </dev/null 2>&1); status=$?
  [ $status = 0 ] || bad "forced words with $vej: status $status: $out"
  [ "$(ls out | wc -l)" = 2 ] || bad "forced words with $vej saved: $(ls out)"
  all_whole out || bad "forced words with $vej: a crossword is not whole"
  for f in out/x*; do
    words=$(tr -d '\r' < "$f" | awk 'NR > 1 { r[NR - 1] = $0; print }
      END { for (c = 1; c <= 3; c += 2) print substr(r[1], c, 1) substr(r[2], c, 1) substr(r[3], c, 1) }')
    case $'\n'$words$'\n' in *$'\nSOL\n'*) ;; *) bad "forced words with $vej: no SOL in $f";; esac
  done
done

# Words enough but no fill possible (a single word cannot stand four times):
# nothing is saved for --stall-seconds, and the run says so.
printf 'abc\n' > one.txt; "$CLI" dict import one.txt -o one.dic 2>/dev/null
sed 's|^Trie=.*|Trie=one.dic|' ring.skb > one.skb
out=$(timeout 60 "$CLI" build one.skb -n 1 --stall-seconds 2 --out stall </dev/null 2>&1); status=$?
[ $status = 1 ] || bad "stalled run: status $status"
case $out in *"no crossword was saved for 2 seconds"*) ;; *) bad "stalled run said: $out";; esac
exit $fail
