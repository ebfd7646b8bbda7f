#!/usr/bin/env bash
# The print goal: five model-3 crosswords of a run with word scores of 50 or
# more, clued from the thesaurus (make_clues.py) and finished to PDF on A4 with
# 15 mm margins. For each: the clue size chosen, the clues that do not fit,
# and the smallest and median word box on the puzzle page (pdftotext -bbox;
# the face's box is 1.164 em, so 6 pt is a box of 6.98 pt).
#
#   bench/print/print_goal.sh [BUILD] [OUT]
#   SHORTEN=1 bench/print/print_goal.sh [BUILD] [OUT]   # clues reported too long cut to one word
#   PAGE=A5 ...                                          # another page size
set -u
BUILD=${1:-build}
OUT=${2:-$(mktemp -d)}
REPO=$(cd "$(dirname "$0")/../.." && pwd)
CLI=$(cd "$BUILD" && pwd)/cli/brisvane-cli
mkdir -p "$OUT" && cd "$OUT" || exit 1
# An OUT that already holds the five crosswords is finished again.
[ -d "$OUT/cw" ] || "$CLI" build "$REPO/data/model3.skb" --out "$OUT/cw" -n 5 --seed 50 --min-score 50 \
  >/dev/null 2>build.err || { cat build.err; exit 1; }
printf '%-14s %6s %6s %8s %8s %8s %s\n' crossword clues unfit min_pt median max_pt sizes
for b in cw/x19_*; do
  case $b in *.ktd|*.page) continue;; esac
  n=$(basename "$b")
  python3 "$REPO/bench/print/make_clues.py" "$b" > "$n.tsv"
  "$CLI" finish "$b" --clues "$n.tsv" --pdf "$n.pdf" --solution --no-memory --page "${PAGE:-A4}" -o "$n.ktd" >/dev/null 2>"$n.err"
  if [ "${SHORTEN:-0}" = 1 ]; then
    # The editor's fix: each clue reported as too long cut to its first word, finished again.
    sed -n 's/.*does not fit at 6 pt: \([^ ]*\) .*/\1/p' "$n.err" | sort -u > "$n.unfit"
    python3 -c '
import sys
unfit = set(open(sys.argv[2]).read().split())
for line in open(sys.argv[1], encoding="utf-8"):
    word, clue = line.rstrip("\n").split("\t", 1)
    print(word + "\t" + (clue.replace(",", " ").split()[0] if word in unfit else clue))
' "$n.tsv" "$n.unfit" > "$n.short.tsv" && mv "$n.short.tsv" "$n.tsv"
    "$CLI" finish "$b" --clues "$n.tsv" --pdf "$n.pdf" --solution --no-memory --page "${PAGE:-A4}" -o "$n.ktd" >/dev/null 2>"$n.err"
  fi
  unfit=$(grep -c 'does not fit' "$n.err")
  # Word boxes of page 1 below 12 pt high (the clue words; the heading is larger), in points of type.
  pdftotext -f 1 -l 1 -bbox "$n.pdf" - | python3 -c '
import re, statistics, sys
name, clues, unfit = sys.argv[1:4]
h = sorted(round((float(m[3]) - float(m[1])) / 1.164, 2)
           for m in re.findall(r"<word xMin=\"([\d.]+)\" yMin=\"([\d.]+)\" xMax=\"([\d.]+)\" yMax=\"([\d.]+)\"", sys.stdin.read())
           if float(m[3]) - float(m[1]) < 12)
print("%-14s %6s %6s %8.2f %8.2f %8.2f %d" % (name, clues, unfit, h[0], statistics.median(h), h[-1], len({round(x, 1) for x in h})))
' "$n" "$(wc -l < "$n.tsv")" "$unfit"
done
