#!/usr/bin/env bash
# Word scores end to end: a scored list imported, scores kept through the
# in-place dictionary commands (the side file follows the dictionary file and
# leaves no temporary behind), dict score / grep --scores --min-score / info,
# bad score lines reported by line number with the words kept, and a build
# with a floor whose answers all score at least the floor.
set -u
CLI=$1
SRC=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
export BRISVANE_REGISTRY=$work/registry.ini BRISVANE_SYSTEM_REGISTRY=$work/none.ini
unset BRISVANE_LANGUAGE
fail=0
bad() { echo "FAIL: $*" >&2; fail=1; }

printf 'casa;80\ncosa;20\ncesa\npaso;70\npeso;140\nmesa;x\n' > list.txt
out=$("$CLI" dict import list.txt --seed 1 -o d.dic 2>&1) || bad "import: $out"
case $out in *"line 5: peso"*"out of range"*) ;; *) bad "no line 5 report in: $out";; esac
case $out in *"line 6: mesa"*"not a whole number"*) ;; *) bad "no line 6 report in: $out";; esac
[ -f d.dic.scores ] || bad "no side file"
[ "$("$CLI" dict grep d.dic .... | wc -l)" = 6 ] || bad "every word is stored"
[ "$("$CLI" dict grep --scores d.dic c.s. | sort | tr '\n' ' ')" = "CASA;80 CESA;50 COSA;20 " ] || bad "grep --scores: $("$CLI" dict grep --scores d.dic c.s.)"
[ "$("$CLI" dict grep --min-score 50 d.dic ..s. | sort | tr '\n' ' ')" = "CASA CESA MESA PASO PESO " ] || bad "grep --min-score"

# Scores through in-place changes; no temporary side file is left.
printf 'nube;90\n' > more.txt
"$CLI" dict add d.dic more.txt --in-place 2>/dev/null || bad "add"
"$CLI" dict remove-word d.dic casa --in-place 2>/dev/null || bad "remove-word"
printf 'cosa;35\npaso\nnube\n' > keep.txt
"$CLI" dict join d.dic keep.txt --in-place 2>/dev/null || bad "join"
[ "$("$CLI" dict grep --scores d.dic .... | sort | tr '\n' ' ')" = "COSA;35 NUBE;90 PASO;70 " ] || bad "after the changes: $("$CLI" dict grep --scores d.dic ....)"
ls -a | grep -q '^\.bv-' && bad "temporary files left: $(ls -a)"

# dict score: only stored words, a list's score wins; info counts the bands.
printf 'paso;10\nzzzz;99\n' > s.txt
"$CLI" dict score d.dic s.txt -o e.dic 2>/dev/null || bad "dict score"
[ "$("$CLI" dict grep --scores e.dic p... )" = "PASO;10" ] || bad "dict score set PASO"
"$CLI" dict has e.dic zzzz >/dev/null && bad "dict score stored a word"
case $("$CLI" dict info e.dic) in *"90-99: 1"*"30-39: 1"*"10-19: 1"*) ;; *) bad "info bands: $("$CLI" dict info e.dic)";; esac

# A side file that does not belong is told and ignored; the dictionary reads.
printf 'sol;5\n' > o.txt
"$CLI" dict import o.txt --seed 1 -o o.dic 2>/dev/null || bad "import o"
cp o.dic.scores e.dic.scores
out=$("$CLI" dict grep --scores e.dic p... 2>&1)
case $out in *"another dictionary file"*"PASO;50"*) ;; *) bad "foreign side file: $out";; esac

# A build with a floor: every answer scores at least the floor. The ring model
# fills with vowel-consonant-vowel words (scored 90) or with consonant-vowel-
# consonant ones (scored 10), never with both in one crossword.
export BRISVANE_SETTINGS=$work/W5E.ini
printf '[Opsat]\nGemmested=%s/out\nDictionary=%s\nModelOgVej=%s\nParametre=%s\nSkabelon=%s\n' \
  "$work" "$work" "$work" "$work" "$work" > W5E.ini
for v in a e o; do for c in s l r; do for w in a e o; do printf '%s;90\n%s;10\n' "$v$c$w" "$c$v$c"; done; done; done > w3.txt
"$CLI" dict import w3.txt --seed 1 -o w.dic 2>/dev/null || bad "import w3"
printf '...\n.#.\n...\n' > ring.txt
"$CLI" model ring.txt --ktd ring.ktd --vej ring.vej --skb ring.skb --dic w.dic 2>/dev/null || bad "model"
cp "$SRC/data/Default.par" .
mkdir out
for mode in route complete; do
  rm -f out/*
  "$CLI" build ring.skb -n 3 --seed 3 --search $mode --min-score 50 --out out --max-attempts 500 >/dev/null 2>"err.$mode" || bad "build $mode: $(cat err.$mode)"
  grep -q "lowest score 90, mean score 90.0" "err.$mode" || bad "summary $mode: $(cat err.$mode)"
  [ "$(ls out | wc -l)" = 3 ] || bad "$mode saved $(ls out | wc -l)"
  low=$("$CLI" score --dic w.dic out/* | grep -v ': ' | cut -f1 | sort -n | head -1)
  [ "$low" = 90 ] || bad "$mode placed a word below the floor: $("$CLI" score --dic w.dic out/*)"
done
"$CLI" build ring.skb -n 1 --seed 3 --min-score 95 --out out >/dev/null 2>err.none && bad "a floor above every word built"
grep -q "has a score of at least 95" err.none || bad "no reason: $(cat err.none)"
exit $fail
