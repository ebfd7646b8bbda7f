#!/usr/bin/env bash
# build --search: the complete search fills a dense model from the command line
# and from the rule file's Search key, the same seed gives the same crosswords,
# and a search name the program does not know is refused before any work.
# Usage: cli_build_search.sh CLI DICDIR
set -euo pipefail
CLI=$1
DIC=$2/spanish.dic
SRC=$(cd "$(dirname "$0")/../.." && pwd)
[ -f "$DIC" ] || { echo "no $DIC"; exit 77; }
W=$(mktemp -d)
trap 'rm -rf "$W"' EXIT
cd "$W"
export BRISVANE_REGISTRY=$PWD/registry.ini
export BRISVANE_SETTINGS=$PWD/W5E.ini
printf '[Opsat]\nGemmested=%s/out\n' "$PWD" > W5E.ini
: > registry.ini
cp "$SRC/bench/peers/grids/dense12.txt" dense.txt
"$CLI" model dense.txt --ktd dense.ktd --vej dense.vej
cp "$SRC/data/Default.par" "$DIC" .
rule() { printf '[Skabelon]\nModel=dense.ktd\nTrie=spanish.dic\nVej=dense.vej\nParametre=Default.par\nSprog=9\n%s' "$1" > "$2"; }
rule "" route.skb
rule $'Search=complete\n' complete.skb

# From the command line, twice with one seed: three crosswords, the same ones.
"$CLI" build route.skb --search complete -n 3 --seed 5 --out a --max-attempts 20 > /dev/null
"$CLI" build route.skb --search complete -n 3 --seed 5 --out b --max-attempts 20 > /dev/null
[ "$(ls a | wc -l)" = 3 ] || { echo "expected 3 crosswords in a"; ls a; exit 1; }
for f in a/*; do cmp "$f" "b/$(basename "$f")"; done
# The baseline build of the search's bit loops, forced, gives the same crosswords.
BRISVANE_CPU=baseline "$CLI" build route.skb --search complete -n 3 --seed 5 --out e --max-attempts 20 > /dev/null
for f in a/*; do cmp "$f" "e/$(basename "$f")"; done
# Every row is whole: letters or clue cells, no empty cell.
if LC_ALL=C grep -q ' ' a/*; then echo "an empty cell in a filled crossword"; exit 1; fi

# From the rule file, without --search.
"$CLI" build complete.skb -n 2 --seed 9 --out c --max-attempts 20 > /dev/null
[ "$(ls c | wc -l)" = 2 ] || { echo "the rule file's Search=complete did not build"; exit 1; }

# An unknown search is refused and builds nothing.
if "$CLI" build route.skb --search fastest -n 1 --out d 2> err.txt; then echo "--search fastest accepted"; exit 1; fi
grep -q -- '--search' err.txt || { cat err.txt; exit 1; }
[ ! -e d ] || [ -z "$(ls d)" ]
echo ok
