#!/usr/bin/env bash
# Nothing finished is lost by brisvane-cli finish. One table per class; every
# case checks the files after (their bytes) and the message:
#   1. the merge: clues of the crossword file kept, replaced ones listed,
#      --replace, a crossword file given as the crossword, damaged files;
#   2. outputs over inputs or over each other, options checked first;
#   3. extra lines of a clue file, a large master clue file;
#   4. runs on one crossword at once, a crossword file changed meanwhile.
set -u
CLI=$1
FIXTURES=$2
PICTURES=${3:-pictures}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
export XDG_DATA_HOME=$work/data HOME=$work
fail=0
bad() { echo "FAIL: $*" >&2; fail=1; }

# The fixture: a basic crossword and its crossword file holding a clue for
# every answer ("Def. de AMOR ñ", "Def. de AROS", ...).
fresh() {
  rm -rf case && mkdir case && cd case || exit 1
  cp "$FIXTURES/clued.025" x5_000.005
  cp "$FIXTURES/clued.025.ktd" x5_000.005.ktd
}
KTD=$FIXTURES/clued.025.ktd
# The fixture with one clue changed (the bytes a merge must give).
sed 's/Def\. de AMOR \xf1/Nuevo sentido/' "$KTD" > "$work/amor.ktd"
cmp -s "$KTD" "$work/amor.ktd" && { echo "FAIL: fixture lacks the AMOR clue" >&2; exit 1; }
# The crossword file of the fixture clued by AMOR alone (what --replace gives).
mkdir "$work/only" && cp "$FIXTURES/clued.025" "$work/only/x" &&
  printf 'AMOR\tNuevo sentido\n' > "$work/only/t.tsv" &&
  (cd "$work/only" && "$CLI" finish x --clues t.tsv --no-memory >/dev/null 2>&1)
[ -s "$work/only/x.ktd" ] || { echo "FAIL: no reference for --replace" >&2; exit 1; }

run() {  # run EXPECTED-STATUS MESSAGE-PATTERN ARGS...: one finish, its status and stderr
  local want=$1 pattern=$2; shift 2
  "$CLI" finish "$@" --no-memory >out.txt 2>err.txt
  local status=$?
  [ "$status" = "$want" ] || bad "[$name] finish $* gave status $status, want $want: $(cat err.txt)"
  [ -z "$pattern" ] || grep -qE -- "$pattern" err.txt || bad "[$name] message lacks '$pattern': $(cat err.txt)"
}
same() {  # same FILE EXPECTED-FILE
  cmp -s "$1" "$2" || bad "[$name] $1 is not as expected"
}

# --- 1. The merge ---------------------------------------------------------
# name | clue file | arguments | status | message | file | its expected bytes
while IFS='|' read -r name tsv args status pattern file expect; do
  [ -z "$name" ] && continue
  fresh
  printf "$tsv" > t.tsv
  case $name in
    cut*) head -c 3000 "$KTD" > x5_000.005.ktd; cp x5_000.005.ktd cut.ktd;;
    other-grid) sed -i 's/#AMOR/#AMAR/' x5_000.005;;
    not-crossword) printf 'notes\n' > x5_000.005.ktd; cp x5_000.005.ktd cut.ktd;;
  esac
  # shellcheck disable=SC2086
  run "$status" "$pattern" $args --clues t.tsv
  [ -e x5_000.005.ktd.ktd ] && bad "[$name] wrote x5_000.005.ktd.ktd"
  case $expect in
    amor) same "$file" "$work/amor.ktd";;
    fixture) same "$file" "$KTD";;
    only) same "$file" "$work/only/x.ktd";;
    cut) same "$file" cut.ktd;;
    none) [ -e "$file" ] && bad "[$name] $file written";;
  esac
  grep -q 'AROS.*is replaced' err.txt && bad "[$name] a kept clue was reported: $(cat err.txt)"
  cd "$work" || exit 1
done <<'TABLE'
replaced|AMOR\tNuevo sentido\n|x5_000.005|0|the clue of AMOR \(2,2 across\) "Def\. de AMOR .+" is replaced by "Nuevo sentido" \(t\.tsv:1\)|x5_000.005.ktd|amor
the-same-clue|AROS\tDef. de AROS\n|x5_000.005|0||x5_000.005.ktd|fixture
empty-clue-file|# nothing\n|x5_000.005|0||x5_000.005.ktd|fixture
crossword-file-read|AMOR\tNuevo sentido\n|x5_000.005.ktd|0|is replaced by "Nuevo sentido"|x5_000.005.ktd|amor
crossword-file-to-new|AMOR\tNuevo sentido\n|x5_000.005.ktd -o new.ktd|0|is replaced by|new.ktd|amor
replace|AMOR\tNuevo sentido\n|x5_000.005 --replace|3|no clue for AROS|x5_000.005.ktd|only
other-grid|AMOR\tNuevo sentido\n|x5_000.005|1|x5_000.005.ktd holds another crossword \(its grid differs\); nothing written \(--replace writes over it\)|x5_000.005.ktd|fixture
not-crossword|AMOR\tNuevo sentido\n|x5_000.005|1|x5_000.005.ktd is no crossword file; nothing written|x5_000.005.ktd|cut
cut-beside|AMOR\tNuevo sentido\n|x5_000.005|1|x5_000.005.ktd is damaged: .*nothing written|x5_000.005.ktd|cut
cut-read|AMOR\tNuevo sentido\n|x5_000.005.ktd|1|x5_000.005.ktd is damaged: .*nothing written|x5_000.005.ktd|cut
cut-read-to-new|AMOR\tNuevo sentido\n|x5_000.005.ktd -o new.ktd|1|is damaged|new.ktd|none
TABLE

# --- 2. Outputs over inputs and each other; options first ------------------
# name | arguments | status | message
while IFS='|' read -r name args status pattern; do
  [ -z "$name" ] && continue
  [ "$PICTURES" = nopictures ] && case $args in *--pdf*|*--svg*|*--png*) continue;; esac
  fresh
  printf 'AMOR\tNuevo sentido\n' > t.tsv
  cp t.tsv t.orig
  ln t.tsv hard.tsv
  ln -s t.tsv soft.tsv
  ln -s x5_000.005 basic.link
  # shellcheck disable=SC2086
  run "$status" "$pattern" x5_000.005 --clues t.tsv $args
  same t.tsv t.orig
  same x5_000.005.ktd "$KTD"
  same x5_000.005 "$FIXTURES/clued.025"
  for f in o.ipuz o.pdf o.svg o.png o.ktd; do [ -e "$f" ] && bad "[$name] $f written"; done
  cd "$work" || exit 1
done <<'TABLE'
out-is-clues|-o t.tsv|2|-o t.tsv would replace the clue file \(--clues\), which finish reads; nothing written
out-hard-link|-o hard.tsv|2|would replace the clue file
out-symlink|-o soft.tsv --ipuz o.ipuz|2|would replace the clue file
svg-is-clues|--svg t.tsv|2|--svg t.tsv would replace the clue file
ipuz-is-basic|--ipuz basic.link|2|would replace the crossword read
out-is-basic|-o x5_000.005|2|would replace the crossword read
pdf-is-out|-o o.ktd --pdf o.ktd|2|-o and --pdf name the same file \(o.ktd\)
pdf-is-crossword-file|--pdf x5_000.005.ktd|2|the crossword file and --pdf name the same file
ipuz-is-svg|--ipuz o.ipuz --svg ./o.ipuz|2|--ipuz and --svg name the same file
margin-nan|--margin nan --pdf o.pdf --ipuz o.ipuz|2|--margin must be a number from 0 to 100
margin-inf|--margin inf --ipuz o.ipuz|2|--margin must be a number
margin-wide|--page A5 --margin 70 --pdf o.pdf --ipuz o.ipuz|2|--margin 70 leaves no room on A5 paper
margin-negative|--margin -1 --ipuz o.ipuz|2|--margin must be a number
missing-folder|--ipuz o.ipuz --svg nofolder/o.svg|1|cannot write nofolder/o.svg
folder-output|--ipuz o.ipuz -o .|1|cannot write \.:
TABLE
# --memory names the clue memory: run without --no-memory for that one.
fresh
printf 'AMOR\tNuevo sentido\n' > t.tsv
"$CLI" finish x5_000.005 --clues t.tsv --memory t.tsv >/dev/null 2>err.txt
[ $? = 2 ] && grep -q 'would replace the clue file' err.txt || bad "[memory-is-clues] $(cat err.txt)"
"$CLI" finish x5_000.005 --clues t.tsv --ipuz mem.sqlite --memory mem.sqlite >/dev/null 2>err.txt
[ $? = 2 ] && grep -q 'would replace the clue memory' err.txt || bad "[ipuz-is-memory] $(cat err.txt)"
same x5_000.005.ktd "$KTD"
cd "$work" || exit 1

# --- 3. The clue file ------------------------------------------------------
fresh
printf 'AMOR\tNuevo sentido\nAROS\tDef. de AROS\nAMOR\tdos\nAMOR\ttres\n' > t.tsv
name=extra-lines run 0 '^brisvane-cli: warning: t.tsv: 2 further lines for AMOR \(lines 3, 4\) not used: it is an answer 1 time' \
  x5_000.005 --clues t.tsv
name=extra-lines same x5_000.005.ktd "$work/amor.ktd"
# A master clue file: many words that are no answer give one line.
{ printf 'AMOR\tNuevo sentido\n'; for i in $(seq 1 3000); do printf 'PALABRA%d\tclue %d\n' "$i" "$i"; done; } > master.tsv
name=master run 0 '^brisvane-cli: warning: 3000 lines of master.tsv clue words that are no answer of x5_000.005 \(PALABRA1, ' \
  x5_000.005 --clues master.tsv
[ "$(grep -c . err.txt)" = 1 ] || bad "[master] $(grep -c . err.txt) lines on stderr, want 1: $(head -5 err.txt)"
name=master same x5_000.005.ktd "$work/amor.ktd"
# A few are still named one by one, with their lines.
printf 'AMOR\tNuevo sentido\nCASA\tHogar\n' > few.tsv
name=few run 0 'warning: CASA \(few.tsv:2\) is no answer of x5_000.005' x5_000.005 --clues few.tsv
cd "$work" || exit 1

# --- 4. Runs at once; a file changed meanwhile ------------------------------
# Twelve runs on one crossword: each finishes whole after the one before
# (they wait on the lock), so the crossword file and the ipuz file come from
# the same run, and every run's clue for its own word is kept by the next.
fresh
words=(AMOR AROS OSOL RAL SA SAL AMOR AROS OSOL RAL SA SAL)
pids=()
for i in $(seq 0 11); do
  printf '%s\tclue %d\n' "${words[$i]}" "$i" > "t$i.tsv"
  "$CLI" finish x5_000.005 --clues "t$i.tsv" --ipuz x.ipuz --no-memory >"out$i.txt" 2>"err$i.txt" &
  pids+=($!)
done
for i in "${!pids[@]}"; do
  wait "${pids[$i]}"
  status=$?
  [ $status = 0 ] || bad "[twelve] run $i status $status: $(cat "err$i.txt")"
done
grep -c 'clue [0-9]*' x.ipuz >/dev/null || bad "[twelve] the ipuz holds no clue of the runs"
ktd_set=$(grep -ao 'clue [0-9]*' x5_000.005.ktd | sort -u | tr '\n' ,)
ipuz_set=$(grep -ao 'clue [0-9]*' x.ipuz | sort -u | tr '\n' ,)
[ "$ktd_set" = "$ipuz_set" ] || bad "[twelve] crossword file ($ktd_set) and ipuz ($ipuz_set) come from different runs"
# One clue of a run for each of the six words: no run lost the one before.
[ "$(grep -ao 'clue [0-9]*' x5_000.005.ktd | sort -u | wc -l)" = 6 ] || bad "[twelve] run clues kept: $ktd_set"
grep -aq 'Def\. de' x5_000.005.ktd && bad "[twelve] a fixture clue survived every run"
ls -a | grep -q '\.lock$' && bad "[twelve] a lock file was left: $(ls -a)"
ls -a | grep -q '^\.bv-' && bad "[twelve] a temporary file was left: $(ls -a)"
cd "$work" || exit 1

# A second process holding the crossword's lock: finish waits for it, then
# keeps what it wrote.
fresh
printf 'AMOR\tNuevo sentido\n' > t.tsv
sed 's/Def\. de AROS/Del otro programa/' "$KTD" > other.ktd
flock .x5_000.005.ktd.lock -c 'sleep 1; cp other.ktd x5_000.005.ktd' &
holder=$!
sleep 0.3
name=lock-wait run 0 'x5_000.005.ktd is being written by another process; waiting' x5_000.005 --clues t.tsv
wait $holder
sed 's/Def\. de AMOR \xf1/Nuevo sentido/' other.ktd > want.ktd
name=lock-wait same x5_000.005.ktd want.ktd
cd "$work" || exit 1

# A program that takes no lock changes the crossword file while finish draws:
# the crossword file is not replaced. (The drawing program is replaced by one
# that changes the file, as such a program would at that moment.)
[ "$PICTURES" = nopictures ] && exit $fail
fresh
printf 'AMOR\tNuevo sentido\n' > t.tsv
cat > helper.sh <<'SH'
#!/bin/sh
cp other.ktd x5_000.005.ktd
SH
chmod +x helper.sh
sed 's/Def\. de AROS/Del otro programa/' "$KTD" > other.ktd
BRISVANE_PICTURE_HELPER=$PWD/helper.sh name=changed run 1 \
  'x5_000.005.ktd was changed on disk by another program while finish ran; it is not replaced' \
  x5_000.005 --clues t.tsv --svg x.svg --ipuz x.ipuz
name=changed same x5_000.005.ktd other.ktd
cd "$work" || exit 1

exit $fail
