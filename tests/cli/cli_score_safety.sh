#!/usr/bin/env bash
# Nothing finished is lost, end to end: scored lists and side files through the
# dictionary commands (a table of refusals, each checked byte for byte over
# every file, and a table of lists that must be read), a score floor no fill
# can meet, the clue memory named by --memory, what reaches the terminal, and
# the drawing program under a display platform with no display.
set -u
CLI=$1
SRC=$2
work=$(mktemp -d)
trap 'chmod -R u+rwx "$work" 2>/dev/null; rm -rf "$work"' EXIT
cd "$work" || exit 1
export BRISVANE_REGISTRY=$work/registry.ini BRISVANE_SYSTEM_REGISTRY=$work/none.ini
unset BRISVANE_LANGUAGE
fail=0
bad() { echo "FAIL: $*" >&2; fail=1; }
# Every file of the case folder with its bytes' checksum (FIFOs and folders by kind).
snapshot() {
  find . -mindepth 1 | sort | while read -r f; do
    if [ -p "$f" ]; then echo "$f fifo"
    elif [ -d "$f" ]; then echo "$f dir"
    else echo "$f $(sha256sum < "$f" | cut -c1-16)"; fi
  done
}

# A fresh case folder with d.dic (CASA 80, COSA 20, PASO unscored) and its side file.
base() {
  rm -rf "$work/case" && mkdir "$work/case" && cd "$work/case" || exit 1
  printf 'casa;80\ncosa;20\npaso\n' > l.txt
  "$CLI" dict import l.txt --seed 1 -o d.dic 2>/dev/null || bad "base import"
  rm l.txt
}

# ---------------------------------------------------------------- refusals
# name | setup (run in the case folder) | command | message part
refusals=(
  "join-unreadable-list|printf 'c@sa\n#x\n' > bad.txt|dict join d.dic bad.txt --in-place|bad.txt: holds no word that can be read"
  "add-unreadable-list|printf 'c@sa;5\n' > bad.txt|dict add d.dic bad.txt --in-place|holds no word that can be read"
  "import-unreadable-list|printf 'c@sa\tfoo\n' > bad.txt|dict import bad.txt -o new.dic|nothing written"
  "score-no-scored-line|printf 'casa\ncosa\n' > plain.txt|dict score d.dic plain.txt|holds no line with a word and a score"
  "score-bad-scores|printf 'casa;x\ncosa\t300\n' > s.txt|dict score d.dic s.txt|holds no line with a word and a score"
  "score-words-not-there|printf 'zzzz;50\n' > s.txt|dict score d.dic s.txt|no scored word of the list is in d.dic"
  "side-directory|rm d.dic.scores; mkdir d.dic.scores; printf 'nube;9\n' > more.txt|dict add d.dic more.txt --in-place|neither replaced nor removed"
  "side-fifo|rm d.dic.scores; mkfifo d.dic.scores|dict remove-word d.dic casa --in-place|d.dic.scores: was not read with the dictionary"
  "side-foreign|printf 'sol;5\n' > o.txt; $CLI dict import o.txt --seed 1 -o o.dic 2>/dev/null; cp o.dic.scores d.dic.scores; printf 'casa\n' > k.txt|dict join d.dic k.txt --in-place|nothing written"
  "side-not-scores|printf 'my notes\n' > d.dic.scores|dict new-word d.dic loro --in-place|neither replaced nor removed"
  "score-side-directory|rm d.dic.scores; mkdir d.dic.scores; printf 'casa;1\n' > s.txt|dict score d.dic s.txt|nothing written"
)
for row in "${refusals[@]}"; do
  IFS='|' read -r name setup cmd part <<<"$row"
  base
  eval "$setup"
  before=$(snapshot)
  # shellcheck disable=SC2086
  out=$(timeout 20 "$CLI" $cmd 2>&1 </dev/null)
  status=$?
  [ "$status" = 1 ] || bad "$name: exit $status: $out"
  case $out in *"$part"*) ;; *) bad "$name: no \"$part\" in: $out";; esac
  after=$(snapshot)
  [ "$before" = "$after" ] || bad "$name: files changed: $(diff <(echo "$before") <(echo "$after"))"
  cd "$work" || exit 1
done

# ---------------------------------------------------------------- lists that are read
# name | setup | command | the scored words afterwards (dict grep --scores d.dic ...., sorted) | message part
accepted=(
  "join-tab-list|printf 'casa\t90\npaso\t5\n' > k.txt|dict join d.dic k.txt --in-place|CASA;90 PASO;5 |d.dic: 2 words"
  "add-tab-list|printf 'nube\t7\ncosa\t123456\n' > k.txt|dict add d.dic k.txt --in-place|CASA;80 COSA;20 NUBE;7 PASO;50 |out of range"
  "score-tab-list|printf 'paso\t33\n' > s.txt|dict score d.dic s.txt|CASA;80 COSA;20 PASO;33 |1 words scored"
  "damaged-side-line|sed -i 's/^COSA;20$/COSA;2x/' d.dic.scores|dict new-word d.dic nube --in-place|CASA;80 COSA;50 NUBE;50 PASO;50 |is damaged; its score is not used, the others are"
  "side-cut-off|sed -i '\$d' d.dic.scores|dict new-word d.dic nube --in-place|CASA;80 COSA;20 NUBE;50 PASO;50 |is cut off"
)
for row in "${accepted[@]}"; do
  IFS='|' read -r name setup cmd want part <<<"$row"
  base
  eval "$setup"
  # shellcheck disable=SC2086
  out=$(timeout 20 "$CLI" $cmd 2>&1 </dev/null) || bad "$name: exit $?: $out"
  case $out in *"$part"*) ;; *) bad "$name: no \"$part\" in: $out";; esac
  got=$("$CLI" dict grep --scores d.dic .... 2>/dev/null | sort | tr '\n' ' ')
  [ "$got" = "$want" ] || bad "$name: scores \"$got\", wanted \"$want\""
  "$CLI" dict grep d.dic .... >/dev/null 2>err.txt
  [ -s err.txt ] && bad "$name: the side file written back does not read cleanly: $(cat err.txt)"
  cd "$work" || exit 1
done
# An import of a published frequency list.
base
printf 'casa\t12\nperro\t40\n' > f.txt
"$CLI" dict import f.txt --seed 1 -o f.dic 2>/dev/null || bad "import of a tab list"
[ "$("$CLI" dict grep --scores f.dic ..... 2>/dev/null)" = "PERRO;40" ] || bad "tab import scores"
cd "$work" || exit 1

# ---------------------------------------------------------------- a floor no fill meets
# Across the top (3 letters) the floor's words start with a vowel, down the
# left (2 letters) with a consonant: they can never share the corner.
mkdir floor && cd floor || exit 1
export BRISVANE_SETTINGS=$PWD/W5E.ini
printf '[Opsat]\nGemmested=%s/out\nDictionary=%s\nModelOgVej=%s\nParametre=%s\nSkabelon=%s\n' \
  "$PWD" "$PWD" "$PWD" "$PWD" "$PWD" > W5E.ini
{ for w in asa ese oso ara ere; do echo "$w;90"; done
  for w in sa se so ra re; do echo "$w;90"; done
  for w in as es os ar er; do echo "$w;10"; done
  for w in sas ses ros; do echo "$w;10"; done; } > w.txt
"$CLI" dict import w.txt --seed 1 -o w.dic 2>/dev/null || bad "floor import"
printf '...\n.#.\n' > g.txt
"$CLI" model g.txt --ktd g.ktd --vej g.vej --skb g.skb --dic w.dic >/dev/null 2>&1 || bad "floor model"
cp "$SRC/data/Default.par" .
mkdir out
for mode in route complete; do
  start=$(date +%s)
  timeout 60 "$CLI" build g.skb -n 1 --seed 3 --search $mode --min-score 50 --out out >/dev/null 2>err.$mode
  status=$?
  took=$(( $(date +%s) - start ))
  [ "$status" = 1 ] || bad "floor $mode: exit $status: $(cat err.$mode)"
  grep -q "no crossword can keep to the score floor 50" err.$mode || bad "floor $mode not named: $(cat err.$mode)"
  [ "$took" -le 10 ] || bad "floor $mode took ${took}s"
  [ -z "$(ls out)" ] || bad "floor $mode saved $(ls out)"
done
"$CLI" build g.skb -n 1 --seed 3 --out out --max-attempts 2000 >/dev/null 2>&1 || bad "without the floor the model fills"
unset BRISVANE_SETTINGS
cd "$work" || exit 1

# ---------------------------------------------------------------- the clue memory by --memory
mkdir mem && cd mem || exit 1
printf 'word,language,clue,crossword,date\nCASA,9,\033[2J\033]0;pwned\007Hogar\302\233,x.ktd,2024-01-01T10:00:00Z\n' > esc.csv
"$CLI" clues --memory m.sqlite import esc.csv >out.txt 2>&1 || bad "import esc.csv: $(cat out.txt)"
grep -q "imported 1 clues (1 rows read" out.txt || bad "import count: $(cat out.txt)"
"$CLI" clues --memory m.sqlite lookup casa > look.txt 2>&1 || bad "lookup"
[ "$(cat look.txt)" = '\x1b[2J\x1b]0;pwned\x07Hogar\x9b' ] || bad "lookup not escaped: $(od -c look.txt | head -3)"
# Another program's database, and a newer memory: refused, bytes unchanged.
python3 - <<'EOF'
import sqlite3
c = sqlite3.connect("foreign.sqlite"); c.execute("CREATE TABLE invoices(n)"); c.commit(); c.close()
c = sqlite3.connect("newer.sqlite"); c.execute("CREATE TABLE clue(id INTEGER PRIMARY KEY, word TEXT NOT NULL, language TEXT NOT NULL, clue TEXT NOT NULL, crossword TEXT NOT NULL, date TEXT NOT NULL)"); c.execute("PRAGMA user_version = 5"); c.commit(); c.close()
EOF
for db in foreign newer; do
  before=$(snapshot)
  "$CLI" clues --memory $db.sqlite lookup casa >/dev/null 2>"$work/err.txt" && bad "$db memory used"
  case $db in foreign) part="another program's database";; newer) part="newer version";; esac
  grep -q "$part" "$work/err.txt" || bad "$db: $(cat "$work/err.txt")"
  [ "$before" = "$(snapshot)" ] || bad "$db memory touched"
done
cd "$work" || exit 1

# ---------------------------------------------------------------- the terminal
# A file name with escape sequences in an error: escaped, never obeyed.
"$CLI" dict import $'x\e[2J\e]0;t\a.txt' -o y.dic > esc.out 2>&1 && bad "a missing list imported"
grep -q $'\e' esc.out && bad "raw escape reached the terminal: $(od -c esc.out | head)"
grep -qF 'x\x1b[2J\x1b]0;t\x07.txt' esc.out || bad "name not shown escaped: $(cat esc.out)"

# ---------------------------------------------------------------- the drawing program
if [ -x "$(dirname "$CLI")/brisvane-picture" ]; then
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$CLI" show "$SRC/data/model3.ktd" --png m.png >/dev/null 2>pic.err \
    || bad "xcb without a display: $(cat pic.err)"
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=wayland "$CLI" show "$SRC/data/model3.ktd" --svg m.svg >/dev/null 2>pic.err \
    || bad "wayland without a display: $(cat pic.err)"
  [ -s m.png ] && [ -s m.svg ] || bad "no picture drawn"
fi
exit $fail
