#!/usr/bin/env bash
# build --jobs: workers die with their parent even when it is killed outright,
# a worker with nothing to do is not started, and a given seed gives the same
# set of crosswords every time.
set -u
CLI=$1
SRC=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
source "$SRC/tests/cli/tiny_world.sh"
fail=0
bad() { echo "FAIL: $*" >&2; fail=1; }

# SIGKILL to the parent: no worker goes on writing.
"$CLI" build ring.skb -n 1000000 --jobs 2 --out killed >/dev/null 2>&1 </dev/null &
parent=$!
for _ in $(seq 1 100); do [ "$(pgrep -P $parent | wc -l)" -ge 2 ] && break; sleep 0.1; done
workers=$(pgrep -P $parent)
[ -n "$workers" ] || bad "no workers seen"
kill -KILL $parent
wait $parent 2>/dev/null
sleep 1
# (a killed worker may stay a zombie until its new parent reaps it: that is no running worker)
for w in $workers; do
  state=$(ps -o stat= -p "$w" 2>/dev/null)
  case $state in ""|Z*) ;; *) bad "worker $w outlived its parent ($state)"; kill -KILL "$w";; esac
done
before=$(ls killed | wc -l); sleep 1; after=$(ls killed | wc -l)
[ "$before" = "$after" ] || bad "files still appear after the kill ($before, then $after)"

# More workers than crosswords: one summary per crossword's worker.
"$CLI" build ring.skb -n 3 --jobs 64 --out few >/dev/null 2>err.txt </dev/null || bad "jobs 64: $(cat err.txt)"
[ "$(grep -c '(worker ' err.txt)" = 3 ] || bad "summaries: $(cat err.txt)"
[ "$(ls few | wc -l)" = 3 ] || bad "files: $(ls few)"

# The same seed, the same set of crosswords.
sets() { for f in "$1"/x*; do md5sum < "$f"; done | sort | md5sum; }
for d in s1 s2; do "$CLI" build ring.skb -n 12 --jobs 3 --seed 42 --out $d >/dev/null 2>&1 </dev/null || bad "seeded run $d"; done
[ "$(sets s1)" = "$(sets s2)" ] || bad "seeded runs differ"
exit $fail
